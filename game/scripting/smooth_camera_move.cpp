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
// rate x dt clamped to 0..1; a frame at least 1/rate long counts as a whole step even where
// the float product rounds to just below 1 (1.7f x (1 / 1.7f)).
float stepFactor(float rate, float dt) {
    if (rate > 0 && dt >= 1.0f / rate) return 1.0f;
    return engine::easeFactor(rate, dt);
}
}  // namespace

float easeToward(float current, float target, float rate, float dt) {
    return engine::lerp(current, target, stepFactor(rate, dt));
}

Pose glideToward(const Pose& current, const Pose& target, float rate, float dt) {
    const float f = stepFactor(rate, dt);
    // nlerp at a factor of 1 is the target only up to rounding; a full step must land on it.
    if (f >= 1.0f) return target;
    return {engine::lerp(current.position, target.position, f),
            engine::nlerp(current.rotation, target.rotation, f)};
}

void SmoothCameraMove::start() {
    instance.publish(*this);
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

// Lower than the level manager's order: this start step publishes the component before the
// level manager's start step writes the level's first camera targets through it.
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
