#include "game/scripting/smooth_camera_move.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/vehicle/vehicle_camera.hpp"
#include "game/level/game_manager.hpp"
#include "game/scripting/player.hpp"
#include "game/state/list_entry.hpp"
#include "game/state/static_state.hpp"

namespace game {

namespace {
// The follow view of a garage that carries trucks 1 and 2, whichever truck was chosen.
constexpr float kLowTruckDistance = 2.8f;
constexpr float kLowTruckHeight = 1.0f;
}  // namespace

void SmoothCameraMove::start() {
    instance.publish(*this);
    frameLowTrucks();
}

// The level's first camera targets, set before the level manager's start step (execution
// order); a camera that starts later than that leaves the level's targets to the scripts.
void SmoothCameraMove::frameLowTrucks() {
    const GameManager* manager = GameManager::instance.get();
    if (!manager || manager->started()) return;
    // Only whether those trucks exist counts, not which one was chosen.
    if (!hasEntry(manager->players, 1) && !hasEntry(manager->players, 2)) return;
    GivenValueDistance = kLowTruckDistance;
    GievnValueHight = kLowTruckHeight;
}

void SmoothCameraMove::update() {
    const float dt = engine().time().deltaTime;
    glideToViewpoint(dt);
    easeFollowCamera(dt);
}

void SmoothCameraMove::glideToViewpoint(float dt) {
    const Player* player = Player::instance.get();
    // A level without a viewpoint simply has no glide: no entry is not a mistake here.
    if (!player || !player->SmoothCam || !hasEntry(target, StaticState::LevelNo)) return;
    const engine::SceneObject& viewpoint = *target[static_cast<std::size_t>(StaticState::LevelNo)];
    engine::SceneObject& self = object();
    const Pose next = glideToward({self.position(), self.rotation()},
                                  {viewpoint.position(), viewpoint.rotation()}, kViewpointRate, dt);
    self.setPose(next.position, next.rotation);
}

void SmoothCameraMove::easeFollowCamera(float dt) {
    const GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->VehicleCam) return;
    auto* camera = manager->VehicleCam->find<engine::VehicleCamera>();
    // Until the camera is there the eased values stand still, so a glide starts from them
    // once it is.
    if (!camera) return;
    gaterhight = easeToward(gaterhight, GievnValueHight, speed, dt);
    gaterDistance = easeToward(gaterDistance, GivenValueDistance, speed, dt);
    camera->followHeight = gaterhight;
    camera->followDistance = gaterDistance;
}

}  // namespace game

// Lower than the level manager's order: this start step publishes the component and sets the
// level's first targets before the level manager's start step, which the scripts follow.
TC_COMPONENT(game::SmoothCameraMove, "SmoothCameraMove") {
    using game::SmoothCameraMove;
    type.order(-50)
        .published(SmoothCameraMove::instance)
        .field("gaterhight", &SmoothCameraMove::gaterhight)
        .field("GievnValueHight", &SmoothCameraMove::GievnValueHight)
        .field("gaterDistance", &SmoothCameraMove::gaterDistance)
        .field("GivenValueDistance", &SmoothCameraMove::GivenValueDistance)
        .field("speed", &SmoothCameraMove::speed)
        .field("target", &SmoothCameraMove::target);
}
