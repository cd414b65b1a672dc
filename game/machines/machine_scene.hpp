// What the machines do to the scene beyond the level scripts' own steps (game/scripting/
// scene_steps.hpp): the level manager, a load set down as a top-level object, and the closing
// view of the player component's cameras.
#pragma once

#include "engine/core/object_ref.hpp"

namespace engine {
class Component;
}  // namespace engine

namespace game {
class GameManager;
class Player;
}  // namespace game

namespace game::machines {

// The level manager of the gameplay scene, or nullptr (and a line in the log) without one.
GameManager* levelManager(const engine::Component& caller);

// Makes `load` a top-level object, keeping its world pose; with `at`, then puts it there.
void detach(engine::SceneObject* load, const engine::SceneObject* at = nullptr);

// A view camera of the player component (`&Player::LastCam3`, `&Player::LastCam5`), or
// nullptr while no player component is published.
using ViewCamera = engine::ObjectRef Player::*;
engine::SceneObject* playerViewCamera(ViewCamera camera);
// Shows or hides the overlay of a view camera (its first child) with the congratulation text.
void showCongratulation(const engine::Component& caller, ViewCamera camera, bool on);

}  // namespace game::machines
