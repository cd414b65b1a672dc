/*
 * Carries out the small scene changes of the level scripts by finding the needed component on an
 * object and setting one value on it. The switches, mass and kinematic steps go through
 * `componentOf`, so a null object or one without the component is left as it is, with no log line.
 * The lookups by index, `childOf` and `entryOf`, write to the log when an index does not fit.
 */
#include "game/stage/scene_steps.hpp"

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/path_follower.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/services/log.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/state/list_entry.hpp"

namespace game::steps {

namespace {
constexpr std::string_view kFadeBool = "BlackPnl";

template <class T>
T* componentOf(engine::SceneObject* o) {
    return o ? o->find<T>() : nullptr;
}
}  // namespace

void setBool(engine::SceneObject* o, std::string_view name, bool value) {
    if (auto* a = componentOf<engine::Animator>(o)) a->setBool(name, value);
}

void setAnimatorOn(engine::SceneObject* o, bool on) {
    if (auto* a = componentOf<engine::Animator>(o)) a->setEnabled(on);
}

void setFollowerOn(engine::SceneObject* o, bool on) {
    if (auto* f = componentOf<engine::PathFollower>(o)) f->setEnabled(on);
}

void setColliderOn(engine::SceneObject* o, bool on) {
    if (auto* c = componentOf<engine::BoxCollider>(o)) c->setEnabled(on);
}

void setVehicleOn(engine::SceneObject* o, bool on) {
    if (auto* v = componentOf<engine::VehicleController>(o)) v->setEnabled(on);
}

void setKinematic(engine::SceneObject* o, bool kinematic) {
    if (auto* b = componentOf<engine::RigidBody>(o)) b->isKinematic = kinematic;
}

void setMass(engine::SceneObject* o, float kilograms) {
    if (auto* b = componentOf<engine::RigidBody>(o)) b->mass = kilograms;
}

// Both must be set; with no marker the object keeps its present pose.
void placeAt(engine::SceneObject* what, const engine::SceneObject* marker) {
    if (what && marker) what->setPose(marker->position(), marker->rotation());
}

void attach(engine::SceneObject* what, engine::SceneObject* carrier) {
    if (what && carrier) what->setParent(carrier, /*keepWorldPose=*/true);
}

// The two halves check their own references: without `carrier` the object is still moved to `at`,
// and without `at` it is still attached, in the pose it had.
void attachAt(engine::SceneObject* what, engine::SceneObject* carrier,
              const engine::SceneObject* at) {
    // Attaching keeps the world pose, so the move to `at` has to follow to decide where the object
    // ends up.
    attach(what, carrier);
    placeAt(what, at);
}

engine::SceneObject* childOf(const engine::Component& caller, engine::SceneObject* parent,
                             std::size_t index) {
    // A null parent returns without a log line, since there is no path to name.
    if (!parent) return nullptr;
    // With three children, index 2 is the last that fits; 3 is logged and gives nullptr.
    if (index < parent->childCount()) return &parent->child(index);
    engine::logLine(caller.engine(), parent->path() + ": the script wants child " +
                                         std::to_string(index) + ", and it has " +
                                         std::to_string(parent->childCount()));
    return nullptr;
}

engine::SceneObject* entryOf(const engine::Component& caller,
                             const std::vector<engine::ObjectRef>& list, int index,
                             std::string_view listName) {
    return entryAt(list, index, listName,
                   [&caller](const std::string& m) { engine::logLine(caller.engine(), m); });
}

void fadeIn(engine::SceneObject* panel) {
    show(panel);
    setBool(panel, kFadeBool, true);
}

// Takes the steps of `fadeIn` in reverse: the boolean changes while the panel is still shown.
void fadeOut(engine::SceneObject* panel) {
    setBool(panel, kFadeBool, false);
    hide(panel);
}

}  // namespace game::steps
