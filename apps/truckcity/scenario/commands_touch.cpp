// touch and untouch: trigger contacts between a component's object and a tagged volume.

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/touch_system.hpp"

namespace scenario {

namespace {

engine::Scene& activeScene(Session& s) {
    engine::Scene* scene = s.engine().activeScene();
    if (!scene) throw LineError("no scene is loaded");
    return *scene;
}

// The component that stands for an object's collider in a trigger event.
engine::Component& colliderOf(engine::SceneObject& o) {
    if (TouchVolume* v = o.find<TouchVolume>()) return *v;
    if (o.componentCount() > 0) return o.component(0);
    return o.addComponent<TouchVolume>();
}

// A TAG that looks like a PATH names the very volume, for scenes with several of a tag.
bool namesAnObject(const std::string& tag) {
    return tag.starts_with('@') || tag.find('.') != std::string::npos;
}

engine::SceneObject* liveVolumeTagged(engine::Scene& scene, const std::string& tag,
                                      const engine::SceneObject& subject) {
    engine::SceneObject* found = nullptr;
    forEachObject(scene, [&](engine::SceneObject& o) {
        if (!found && &o != &subject && o.tag == tag && o.activeInHierarchy() &&
            !o.destroyPending())
            found = &o;
    });
    return found;
}

struct Volume {
    engine::Component* collider;
    bool temporary;
};

Volume findOrMakeVolume(Session& s, const std::string& tag, engine::SceneObject& subject) {
    if (namesAnObject(tag)) return {&colliderOf(s.paths().object(tag)), false};
    engine::Scene& scene = activeScene(s);
    if (engine::SceneObject* o = liveVolumeTagged(scene, tag, subject))
        return {&colliderOf(*o), false};
    engine::SceneObject& made = scene.createObject("(touch " + tag + ")");
    made.tag = tag;
    made.setPosition(subject.position());
    s.trace().note("no live volume tagged " + tag + ": made one at the subject");
    return {&made.addComponent<TouchVolume>(), true};
}

void touch(Session& s, const Args& a) {
    engine::Component& subject = s.instance(a[0]);
    std::optional<int> steps;
    if (a.has(2)) {
        steps = a.integer(2);
        if (*steps < 1) throw LineError("expected 1 or more physics steps, got " + a[2]);
    }
    engine::Scene& scene = activeScene(s);
    TouchSystem& touches = scene.system<TouchSystem>();
    if (!namesAnObject(a[1]))
        if (TouchSystem::Contact* c = touches.find(colliderOf(subject.object()), a[1])) {
            touches.begin(*c->subject, *c->volume, c->label, c->temporaryVolume, steps);
            return;
        }
    const Volume volume = findOrMakeVolume(s, a[1], subject.object());
    touches.begin(colliderOf(subject.object()), *volume.collider, a[0] + " / " + a[1],
                  volume.temporary, steps);
}

void untouch(Session& s, const Args& a) {
    engine::Component& subject = s.instance(a[0]);
    TouchSystem* touches = activeScene(s).findSystem<TouchSystem>();
    engine::Component& collider = colliderOf(subject.object());
    TouchSystem::Contact* c = nullptr;
    if (touches && namesAnObject(a[1])) {
        engine::Component& volume = colliderOf(s.paths().object(a[1]));
        if (touches->end(collider, volume)) return;
    } else if (touches) {
        c = touches->find(collider, a[1]);
        if (c && touches->end(collider, *c->volume)) return;
    }
    throw LineError(a[0] + " is not touching " + a[1]);
}

}  // namespace

void addTouchCommands(CommandTable& t) {
    t.add("touch SUBJECT TAG [STEPS]", touch);
    t.add("untouch SUBJECT TAG", untouch);
}

}  // namespace scenario
