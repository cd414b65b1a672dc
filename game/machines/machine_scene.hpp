// What the machines do to the scene, in the game's words: picking a load up and putting it
// down, colliders and bodies switched, the view cameras of the player component. Unset
// references are the scene validator's to report; here they are passed over.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {
class GameManager;
}

namespace game::machines {

// The level manager of the gameplay scene, or nullptr (and a line in the log) without one.
GameManager* levelManager(const engine::Component& caller);

// Child `index` of `parent`, or nullptr with a line in the log naming the object and index.
engine::SceneObject* childOf(const engine::Component& caller, engine::SceneObject* parent,
                             std::size_t index);

// Makes `load` a child of `parent` (nullptr: a top-level object), keeping its world pose.
void attach(engine::SceneObject* load, engine::SceneObject* parent);
// Then puts it at the world position and rotation of `pose`.
void attachAt(engine::SceneObject* load, engine::SceneObject* parent,
              const engine::SceneObject* pose);

void setBoxCollider(engine::SceneObject* object, bool on);
void setKinematic(engine::SceneObject* object, bool kinematic);
void setAnimatorOn(engine::SceneObject* object, bool on);
void setAnimatorBool(engine::SceneObject* object, std::string_view name, bool value);

// A view camera of the player component (`LastCam3`, `LastCam5`), or nullptr.
engine::SceneObject* playerViewCamera(std::string_view field);
// Shows or hides the overlay of a view camera (its first child) with the congratulation text.
void showCongratulation(const engine::Component& caller, std::string_view viewCamera, bool on);

}  // namespace game::machines
