#include "apps/truckcity/scenario/touch_system.hpp"

#include <algorithm>

#include "engine/core/type_registry.hpp"
#include "engine/physics/physics_world.hpp"

TC_COMPONENT(scenario::TouchVolume, "ScenarioTouchVolume") {}

namespace scenario {

void TouchSystem::begin(engine::Component& subjectCollider, engine::Component& subjectOwner,
                        engine::Component& volumeCollider, bool temporaryVolume,
                        std::optional<int> steps) {
    for (Contact& c : contacts_) {
        if (c.subject.collider.get() == &subjectCollider &&
            c.volume.collider.get() == &volumeCollider) {
            c.ending = false;
            c.stepsLeft = steps;
            return;
        }
    }
    Contact c;
    c.subject = {&subjectCollider, &subjectOwner};
    c.volume = {&volumeCollider, &volumeCollider};
    c.temporaryVolume = temporaryVolume;
    c.stepsLeft = steps;
    // The physics world keeps quiet about the pair while this contact speaks for it; when the
    // truck already stands in the volume, the entry has been heard.
    if (engine::PhysicsWorld* world = scene_.findSystem<engine::PhysicsWorld>())
        world->holdReports(subjectOwner, volumeCollider);
    c.entered = reportedByPhysics(c);
    contacts_.push_back(std::move(c));
}

bool TouchSystem::end(const engine::Component& subjectCollider,
                      const engine::Component& volumeCollider) {
    for (Contact& c : contacts_) {
        if (c.subject.collider.get() == &subjectCollider &&
            c.volume.collider.get() == &volumeCollider && !c.ending) {
            c.ending = true;
            return true;
        }
    }
    return false;
}

TouchSystem::Contact* TouchSystem::find(const engine::Component& subjectCollider,
                                        const std::string& tag) {
    for (Contact& c : contacts_) {
        const engine::Component* volume = c.volume.collider.get();
        if (c.subject.collider.get() == &subjectCollider && volume && volume->object().tag == tag)
            return &c;
    }
    return nullptr;
}

// A collider is off when its object is hidden or its own switch is off.
bool TouchSystem::switchedOff(const engine::Component& collider) {
    return !collider.object().activeInHierarchy() || !collider.enabled();
}

bool TouchSystem::holds(const Contact& c) {
    const engine::Component* a = c.subject.collider.get();
    const engine::Component* b = c.volume.collider.get();
    return a && b && !switchedOff(*a) && !switchedOff(*b);
}

void TouchSystem::tell(Send send, const Side& to, engine::Component& other) {
    engine::Component* collider = to.collider.get();
    if (!collider) return;
    (collider->object().*send)(other);
    engine::Component* owner = to.owner.get();
    if (owner && &owner->object() != &collider->object()) (owner->object().*send)(other);
}

bool TouchSystem::deliver(Send send, Contact& c) {
    engine::Component* subject = c.subject.collider.get();
    engine::Component* volume = c.volume.collider.get();
    const bool exit = send == &engine::SceneObject::sendTriggerExit;
    // The exit goes to whichever side can hear it; both colliders are still there (destroys
    // wait for the end of the frame).
    tell(send, c.subject, *volume);
    if (!exit && !holds(c)) {
        c.ending = true;
        return false;
    }
    tell(send, c.volume, *subject);
    if (!exit && !holds(c)) c.ending = true;
    return !c.ending;
}

void TouchSystem::release(Contact& c) {
    engine::Component* owner = c.subject.owner.get();
    engine::Component* volume = c.volume.collider.get();
    if (engine::PhysicsWorld* world = scene_.findSystem<engine::PhysicsWorld>();
        world && owner && volume)
        world->releaseReports(*owner, *volume);
    if (c.temporaryVolume && volume) volume->object().destroy();
}

bool TouchSystem::reportedByPhysics(const Contact& c) const {
    const engine::PhysicsWorld* world = scene_.findSystem<engine::PhysicsWorld>();
    const engine::Component* owner = c.subject.owner.get();
    const engine::Component* volume = c.volume.collider.get();
    return world && owner && volume && world->inContact(owner->object(), *volume);
}

bool TouchSystem::step(Contact& c) {
    if (!c.subject.collider || !c.volume.collider) return false;  // destroyed: no exit
    if (!holds(c) || (c.stepsLeft && *c.stepsLeft <= 0)) c.ending = true;
    if (c.ending) {
        // Still really inside: the physics world speaks for the pair again from the next step
        // on, and this step's stay, which it kept to itself, comes from here.
        if (reportedByPhysics(c))
            deliver(&engine::SceneObject::sendTriggerStay, c);
        else if (c.entered)
            deliver(&engine::SceneObject::sendTriggerExit, c);
        return false;
    }
    if (c.stepsLeft) --*c.stepsLeft;
    if (!c.entered) {
        c.entered = true;
        if (!deliver(&engine::SceneObject::sendTriggerEnter, c)) return true;  // exit next step
    }
    deliver(&engine::SceneObject::sendTriggerStay, c);
    return true;
}

// Contacts only begin and end between frames (the runner's commands), so the list holds still
// while the reactions run.
void TouchSystem::fixedStep(float) {
    for (Contact& c : contacts_) {
        if (step(c)) continue;
        release(c);
        c.subject.collider.reset();
    }
    std::erase_if(contacts_, [](const Contact& c) { return !c.subject.collider; });
}

}  // namespace scenario
