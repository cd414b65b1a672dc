/*
 * Switches the player's view between driving, scripted glides and closing scenes. The vehicle
 * camera is steered by choosing what it follows, while its height and distance go through
 * SmoothCameraMove, which eases toward them every frame. A scripted view detaches the vehicle
 * camera and ends with endScripted; a closing view needs beginClosing, a wait in the calling
 * sequence, then endClosing with the same camera.
 */
#include "game/scripting/scripted_view.hpp"

#include "engine/media/camera.hpp"
#include "engine/services/log.hpp"
#include "engine/vehicle/vehicle_camera.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/scripting/player.hpp"
#include "game/scripting/smooth_camera_move.hpp"
#include "game/stage/scene_steps.hpp"

namespace game::view {

namespace {
SmoothCameraMove* smoothing(const GameManager& manager) {
    SmoothCameraMove* s = SmoothCameraMove::instance.get();
    if (!s)
        engine::logLine(manager.engine(),
                        "Player: no SmoothCameraMove has started, so the camera targets stay");
    return s;
}
}  // namespace

void follow(GameManager& manager, engine::SceneObject* vehicle) {
    auto* camera = manager.VehicleCam ? manager.VehicleCam->find<engine::VehicleCamera>() : nullptr;
    if (!camera) return;
    // A vehicle without a controller also leaves the camera following nothing.
    camera->followedVehicle = vehicle ? vehicle->find<engine::VehicleController>() : nullptr;
}

// The new vehicle has to be set before the snap, or the camera would cut to the old one.
void cutTo(GameManager& manager, engine::SceneObject* vehicle) {
    follow(manager, vehicle);
    if (auto* camera =
            manager.VehicleCam ? manager.VehicleCam->find<engine::VehicleCamera>() : nullptr)
        camera->snapToVehicle();
}

void setTargets(const GameManager& manager, float distance, float height) {
    if (SmoothCameraMove* s = smoothing(manager)) {
        s->GivenValueDistance = distance;
        s->GievnValueHight = height;
    }
}

void setTargetHeight(const GameManager& manager, float height) {
    // The distance target is kept: under a bridge the height target drops to 0.4 and only the
    // height eases down.
    if (SmoothCameraMove* s = smoothing(manager)) s->GievnValueHight = height;
}

// Call it once, before SmoothCam is set; repeating it on each physics step would throw the glide
// back to its start.
void glideFromDrivingView(GameManager& manager) {
    if (manager.MyCam) steps::placeAt(&manager.MyCam->object(), manager.VehicleCam);
}

void restMyCam(GameManager& manager, const Player& player) {
    if (manager.MyCam) steps::placeAt(&manager.MyCam->object(), player.This);
}

void endScripted(GameManager& manager, Player& player) {
    // Cleared first, so that no later update glides away from the resting pose.
    player.SmoothCam = false;
    restMyCam(manager, player);
    follow(manager, manager.playerVehicle());
}

void beginClosing(GameManager& manager, engine::SceneObject* camera) {
    steps::show(manager.CongratsText);
    steps::show(steps::childOf(manager, camera, 0));
}

void endClosing(GameManager& manager, engine::SceneObject* camera) {
    steps::hide(steps::childOf(manager, camera, 0));
    steps::hide(manager.CongratsText);
    // Completing comes last, once the overlay and text are hidden again.
    manager.Complete();
}

}  // namespace game::view
