// touch and untouch: trigger contacts between a component's object and a tagged volume.

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/touch_system.hpp"
#include "engine/physics/box_collider.hpp"

namespace scenario {

namespace {

engine::Scene& activeScene(Session& s) {
    engine::Scene* scene = s.engine().activeScene();
    if (!scene) throw LineError("no scene is loaded");
    return *scene;
}

// Where a temporary volume is put: out of reach of every real collider of a scene, so that
// the physics world never adds a contact of its own to the one the runner makes.
constexpr float kOutOfReach = -100'000;

// The component that stands for an object's collider in a trigger event: its box collider
// (a trigger box first), else a stand-in for scenes that have no physics on that object.
engine::Component& colliderOf(engine::SceneObject& o) {
    engine::BoxCollider* solid = nullptr;
    for (const auto& c : o.components())
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c.get())) {
            if (box->isTrigger()) return *box;
            if (!solid) solid = box;
        }
    if (solid) return *solid;
    if (TouchVolume* v = o.find<TouchVolume>()) return *v;
    return o.addComponent<TouchVolume>();
}

// The subject's box: on its own object, else the first on the objects below it (a truck whose
// boxes sit on its parts), else a stand-in on its own object.
engine::Component& subjectCollider(engine::SceneObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<engine::BoxCollider*>(c.get())) return colliderOf(o);
    engine::BoxCollider* below = nullptr;
    for (engine::SceneObject* child : o.children())
        forEachBelow(*child, [&](engine::SceneObject& d) {
            if (!below) below = d.find<engine::BoxCollider>();
        });
    return below ? *below : colliderOf(o);
}

// A TAG that looks like a PATH names the very volume, for scenes with several of a tag.
bool namesAnObject(const std::string& tag) {
    return tag.starts_with('@') || tag.find('.') != std::string::npos;
}

bool hasTriggerBox(const engine::SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* box = dynamic_cast<const engine::BoxCollider*>(c.get()); box && box->isTrigger())
            return true;
    return false;
}

// The first shown object with the tag that carries a trigger box, else the first shown one.
engine::SceneObject* liveVolumeTagged(engine::Scene& scene, const std::string& tag,
                                      const engine::SceneObject& subject) {
    engine::SceneObject* trigger = nullptr;
    engine::SceneObject* any = nullptr;
    forEachObject(scene, [&](engine::SceneObject& o) {
        if (&o == &subject || o.tag != tag || !o.activeInHierarchy() || o.destroyPending()) return;
        if (!any) any = &o;
        if (!trigger && hasTriggerBox(o)) trigger = &o;
    });
    return trigger ? trigger : any;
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
    made.setPosition({subject.position().x, kOutOfReach, subject.position().z});
    s.trace().note("no live volume tagged " + tag + ": made a temporary one");
    auto& box = made.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    return {&box, true};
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
    engine::Component& collider = subjectCollider(subject.object());
    if (!namesAnObject(a[1]))
        if (TouchSystem::Contact* c = touches.find(collider, a[1])) {
            touches.begin(collider, subject, *c->volume.collider, c->temporaryVolume, steps);
            return;
        }
    const Volume volume = findOrMakeVolume(s, a[1], subject.object());
    touches.begin(collider, subject, *volume.collider, volume.temporary, steps);
}

void untouch(Session& s, const Args& a) {
    engine::Component& subject = s.instance(a[0]);
    TouchSystem* touches = activeScene(s).findSystem<TouchSystem>();
    engine::Component& collider = subjectCollider(subject.object());
    if (touches && namesAnObject(a[1])) {
        engine::Component& volume = colliderOf(s.paths().object(a[1]));
        if (touches->end(collider, volume)) return;
    } else if (touches) {
        TouchSystem::Contact* c = touches->find(collider, a[1]);
        if (c && touches->end(collider, *c->volume.collider)) return;
    }
    throw LineError(a[0] + " is not touching " + a[1]);
}

}  // namespace

void addTouchCommands(CommandTable& t) {
    t.add("touch SUBJECT TAG [STEPS]", touch);
    t.add("untouch SUBJECT TAG", untouch);
}

}  // namespace scenario
