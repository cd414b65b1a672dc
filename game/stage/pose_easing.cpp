#include "game/stage/pose_easing.hpp"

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

}  // namespace game
