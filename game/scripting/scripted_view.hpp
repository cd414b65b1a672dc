#pragma once
// The view steps the level scripts share: which vehicle the vehicle camera follows, the
// camera smoothing's targets, and ending a scripted view (the smoothing's glide stops, the
// view camera goes back to its resting pose on the truck and the vehicle camera follows the
// truck again).

#include "engine/core/scene_object.hpp"

namespace game {

class GameManager;
class Player;

namespace view {

// The VehicleCamera on `VehicleCam` follows the vehicle controller on `vehicle`, or nothing.
void follow(GameManager& manager, engine::SceneObject* vehicle);
// As follow, and the camera cuts to its place behind `vehicle` rather than gliding there: a
// machine handed over stands where the glide would lose it from the picture.
void cutTo(GameManager& manager, engine::SceneObject* vehicle);
// Targets of the camera smoothing; a level without one started is told in the log.
void setTargets(const GameManager& manager, float distance, float height);
void setTargetHeight(const GameManager& manager, float height);
// `MyCam` to where the vehicle camera stands, so that a glide to the level's viewpoint starts
// from the view the player had rather than from wherever `MyCam` was left (the scene's start,
// across the city from every level but the first).
void glideFromDrivingView(GameManager& manager);
// `MyCam` to the world pose of the player's `This`.
void restMyCam(GameManager& manager, const Player& player);
// SmoothCam off, `MyCam` at rest, the vehicle camera on the player's vehicle.
void endScripted(GameManager& manager, Player& player);

// The closing view with camera `camera`: its first child and `CongratsText` show; after the
// wait they go and the level is complete.
void beginClosing(GameManager& manager, engine::SceneObject* camera);
void endClosing(GameManager& manager, engine::SceneObject* camera);

}  // namespace view
}  // namespace game
