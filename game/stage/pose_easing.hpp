#pragma once
// The easing rule every smooth motion of the level scripts follows: each frame a value moves
// the fraction rate x dt of the way to its target, clamped to 0..1. The camera smoothing, the
// attach glide and the closing camera of the fish level all move so.

#include "engine/math/quat.hpp"
#include "engine/math/vec3.hpp"

namespace game {

// One frame of easing: the fraction rate x dt of the way to `target`, clamped to 0..1; a very
// long frame lands exactly on the target and nothing ever overshoots it.
float easeToward(float current, float target, float rate, float dt);

struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
};
// The viewpoint glide: position eased linearly, rotation by normalised linear interpolation,
// both with the fraction rate x dt clamped to 0..1; a full step lands exactly on `target`.
Pose glideToward(const Pose& current, const Pose& target, float rate, float dt);

}  // namespace game
