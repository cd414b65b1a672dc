#include "apps/truckcity/scenario/touch_system.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"

TC_COMPONENT(scenario::TouchVolume, "ScenarioTouchVolume") {}

namespace scenario {

void TouchSystem::begin(engine::Component& subject, engine::Component& volume, std::string label,
                        bool temporaryVolume, std::optional<int> steps) {
    if (Contact* c = find(subject, volume.object().tag); c && c->volume.get() == &volume) {
        // Touched again before the exit came: to physics the contact never broke.
        c->ending = false;
        c->stepsLeft = steps;
        return;
    }
    Contact c;
    c.subject.reset(&subject);
    c.volume.reset(&volume);
    c.label = std::move(label);
    c.temporaryVolume = temporaryVolume;
    c.stepsLeft = steps;
    contacts_.push_back(std::move(c));
}

bool TouchSystem::end(const engine::Component& subject, const engine::Component& volume) {
    for (Contact& c : contacts_) {
        if (c.subject.get() == &subject && c.volume.get() == &volume && !c.ending) {
            c.ending = true;
            return true;
        }
    }
    return false;
}

TouchSystem::Contact* TouchSystem::find(const engine::Component& subject, const std::string& tag) {
    for (Contact& c : contacts_)
        if (c.subject.get() == &subject && c.volume && c.volume->object().tag == tag) return &c;
    return nullptr;
}

void TouchSystem::release(Contact& c) {
    if (c.temporaryVolume && c.volume) c.volume->object().destroy();
}

// A collider is off when its object is hidden or its own switch is off.
bool TouchSystem::switchedOff(const engine::Component& collider) {
    return !collider.object().activeInHierarchy() || !collider.enabled();
}

bool TouchSystem::step(Contact& c) {
    engine::Component* subject = c.subject.get();
    engine::Component* volume = c.volume.get();
    if (!subject || !volume) return false;
    if (switchedOff(*subject) || switchedOff(*volume)) c.ending = true;
    if (c.stepsLeft && *c.stepsLeft <= 0) c.ending = true;
    if (c.ending) {
        if (c.entered) deliver(&engine::SceneObject::sendTriggerExit, c);
        return false;
    }
    if (!c.entered) {
        c.entered = true;
        deliver(&engine::SceneObject::sendTriggerEnter, c);
    }
    deliver(&engine::SceneObject::sendTriggerStay, c);
    if (c.stepsLeft) --*c.stepsLeft;
    return true;
}

// The subject hears first, then the volume; a reaction of the first may end the contact
// (hide an object, destroy it), and then the second hears nothing of this event.
void TouchSystem::deliver(void (engine::SceneObject::*send)(engine::Component&), Contact& c) {
    engine::Component* subject = c.subject.get();
    engine::Component* volume = c.volume.get();
    if (!subject || !volume) return;
    (subject->object().*send)(*volume);
    if (c.subject && c.volume) (volume->object().*send)(*subject);
}

// Contacts only begin and end between frames (the runner's commands), so the list holds still
// while the reactions run.
void TouchSystem::fixedStep(float) {
    for (Contact& c : contacts_) {
        if (step(c)) continue;
        release(c);
        c.subject.reset();
    }
    std::erase_if(contacts_, [](const Contact& c) { return !c.subject; });
}

}  // namespace scenario
