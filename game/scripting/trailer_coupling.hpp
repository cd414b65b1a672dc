#pragma once
// Coupling the trailer, as pure rules: the glide that pulls the truck into its attach pose on
// every physics step inside the attach volume, and what each level does once the trailer
// counts as coupled.

#include <cstdint>
#include <optional>

#include "game/stage/pose_easing.hpp"

namespace game {

// The share of the way to the attach pose per second: a time constant of about 1.4 s.
inline constexpr float kAttachGlideRate = 0.7f;
inline constexpr double kCouplingSeconds = 4;

// One physics step of the glide: position eased linearly, rotation by normalised linear
// interpolation, both with dt x 0.7 clamped to 0..1. It never overshoots.
Pose attachGlide(const Pose& truck, const Pose& attachPose, float dt);

struct CameraTargets {
    float distance;
    float height;
};

// What the attached step of a level shows and sets.
struct AttachedStep {
    bool showsFirstRing;  // level index 4 shows RingLvl5 instead of its arrows
    std::optional<CameraTargets> targets;
};

// None in level indexes 5 and 7, whose scenes couple the trailer themselves.
std::optional<AttachedStep> attachedStepFor(std::int32_t level);

}  // namespace game
