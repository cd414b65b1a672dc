#pragma once
// The small steps every level script is made of, in the game's words: show and hide, flip an
// animator boolean, switch an animator, path follower or box collider, freeze a body, put an
// object at a marker's pose, hang one object on another. Each takes what the scene handed the
// script and leaves an unset reference alone: the validator reports those when the scene loads.
// `childOf` is the one lookup a file cannot promise, so it says in the log what is missing.

#include <cstddef>
#include <string_view>
#include <vector>

#include "game/stage/object_switches.hpp"

namespace engine {
class Component;
}  // namespace engine

namespace game::steps {

// The boolean `name` on the object's animator.
void setBool(engine::SceneObject* o, std::string_view name, bool value);
// The object's animator, path follower or box collider switched on or off.
void setAnimatorOn(engine::SceneObject* o, bool on);
void setFollowerOn(engine::SceneObject* o, bool on);
void setColliderOn(engine::SceneObject* o, bool on);
void setVehicleOn(engine::SceneObject* o, bool on);

void setKinematic(engine::SceneObject* o, bool kinematic);
void setMass(engine::SceneObject* o, float kilograms);

// Moves `what` to the world position and rotation of `marker`.
void placeAt(engine::SceneObject* what, const engine::SceneObject* marker);
// Makes `what` a child of `carrier`, keeping its world pose; with `at`, then moves it to the
// world pose of `at`.
void attach(engine::SceneObject* what, engine::SceneObject* carrier);
void attachAt(engine::SceneObject* what, engine::SceneObject* carrier,
              const engine::SceneObject* at);

// Child `index` of `parent`, or nullptr with a line in the log naming the parent and what the
// script wanted (`caller` reaches the log).
engine::SceneObject* childOf(const engine::Component& caller, engine::SceneObject* parent,
                             std::size_t index);

// Entry `index` of a list the scene filled, or nullptr with a line in the log naming the list
// (as "Class.field"), the index and its length.
engine::SceneObject* entryOf(const engine::Component& caller,
                             const std::vector<engine::ObjectRef>& list, int index,
                             std::string_view listName);

// The fade panel: fade in shows it and then sets its boolean "BlackPnl"; fade out clears the
// boolean and then hides it.
void fadeIn(engine::SceneObject* panel);
void fadeOut(engine::SceneObject* panel);

}  // namespace game::steps
