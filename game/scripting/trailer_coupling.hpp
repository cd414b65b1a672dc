#pragma once
// Coupling the trailer, as a pure rule: the glide that pulls the truck into its attach pose on
// every physics step inside the attach volume. What each level does once the trailer counts
// as coupled is its row's attached step (game/state/levels.hpp).

#include "game/stage/pose_easing.hpp"

namespace game {

// The share of the way to the attach pose per second: a time constant of about 1.4 s.
inline constexpr float kAttachGlideRate = 0.7f;
inline constexpr double kCouplingSeconds = 4;

// One physics step of the glide: position eased linearly, rotation by normalised linear
// interpolation, both with dt x 0.7 clamped to 0..1. It never overshoots.
Pose attachGlide(const Pose& truck, const Pose& attachPose, float dt);

}  // namespace game
