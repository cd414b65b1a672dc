#pragma once
// The pose rules the slider-driven machines share: how far a part moves toward its target in
// one frame, and the targets themselves. Pure functions, so that the feel of the machines is
// tested without a scene.

#include "engine/math/quat.hpp"

namespace game::machines {

// The share of the way a part moves this frame: rate x dt, clamped to 0..1. A frame of no game
// time or a rate of 0 gives 0 (nothing moves); nothing here ever divides.
float easeShare(float rate, float dt);

// One frame of easing toward `target` with the share above; a share of 0 keeps `current`
// exactly and a share of 1 lands exactly on `target`.
float easeToward(float current, float target, float share);
// Rotations: normalised linear interpolation, or spherical where `spherical` is set.
engine::Quat turnToward(engine::Quat current, engine::Quat target, float share,
                        bool spherical = false);

// The crane top's heading for a top slider value: value x 120 degrees about the vertical axis,
// an absolute heading in the world.
engine::Quat craneHeading(float sliderValue);
inline constexpr float kCraneTopTravelDegrees = 120;
// The hook is held on its jib at this local x (and at local z 0) while it moves up and down.
inline constexpr float kHookJibOffset = 2.588f;

// The fish container's pose for a tip slider value: tipped by value x maxDegrees about x,
// then turned 180 degrees about the vertical axis, so it always faces the same way.
engine::Quat containerTilt(float sliderValue, float maxDegrees);

// The water's texture offset at `secondsSinceStart`: time x speed wrapped into 0..1. The
// texture repeats, so the wrap draws the same picture and keeps its precision in a long run.
float waterOffset(double secondsSinceStart, float scrollSpeed);

}  // namespace game::machines
