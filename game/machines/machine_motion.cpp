#include "game/machines/machine_motion.hpp"

#include <cmath>

#include "engine/math/vec3.hpp"

namespace game::machines {

float easeShare(float rate, float dt) {
    return engine::easeFactor(rate, dt);
}

float easeToward(float current, float target, float share) {
    if (share <= 0) return current;
    return engine::lerp(current, target, share);
}

engine::Quat turnToward(engine::Quat current, engine::Quat target, float share, bool spherical) {
    // The interpolations renormalise, so even a share of 0 would nudge the rotation by
    // rounding: a still machine keeps its rotation exactly, and a full step lands on the target.
    if (share <= 0) return current;
    if (share >= 1) return target;
    return spherical ? engine::slerp(current, target, share)
                     : engine::nlerp(current, target, share);
}

engine::Quat craneHeading(float sliderValue) {
    return engine::Quat::axisAngle({0, 1, 0}, sliderValue * kCraneTopTravelDegrees);
}

engine::Quat containerTilt(float sliderValue, float maxDegrees) {
    return engine::Quat::euler({sliderValue * maxDegrees, 180, 0});
}

float waterOffset(double secondsSinceStart, float scrollSpeed) {
    const double travelled = secondsSinceStart * static_cast<double>(scrollSpeed);
    const double wrapped = travelled - std::floor(travelled);
    // A wrap of a value just below a whole number can round up to 1 in float.
    const float offset = static_cast<float>(wrapped);
    return offset >= 1.0f ? 0.0f : offset;
}

}  // namespace game::machines
