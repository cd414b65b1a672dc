#pragma once
// The driver's two small controllers, as pure functions of what a player sees: where the
// truck is and where the road goes (pure pursuit steering), how fast it goes and how fast it
// should (a pedal controller with a dead band, so it does not chatter between the pedals).

#include <vector>

#include "engine/math/quat.hpp"
#include "engine/math/vec3.hpp"

namespace driver {

// The point on the path a lookahead distance ahead of `position`: the path runs from
// `from` through `points`; the point is found on the segment the truck is nearest to, or
// beyond it, and never past the last point.
engine::Vec3 lookaheadPoint(engine::Vec3 position, engine::Vec3 from,
                            const std::vector<engine::Vec3>& points, float lookahead);

// Degrees of wheel angle (positive turns right) that bring a vehicle with this wheelbase
// onto an arc through `target`, clamped to +-maxAngle.
float pursuitSteerAngle(engine::Vec3 position, engine::Quat heading, engine::Vec3 target,
                        float wheelbase, float maxAngle);

// How far from the path between `a` and `b` the point lies, in the ground plane.
float distanceFromSegment(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b);

// The fastest speed (km/h) from which the truck still stops within `metres` with a gentle
// deceleration: the speed limit on the way into a stop.
float stoppingSpeedKmh(float metres);

enum class Pedal { None, Throttle, Brake };
// The pedal to hold for `speedKmh` (forward positive) to approach `wantedKmh`.
Pedal pedalFor(float speedKmh, float wantedKmh);
// The pedal to back up at `wantedKmh` (a positive speed, driven backwards).
Pedal reversePedalFor(float speedKmh, float wantedKmh);

enum class SteerButton { None, Left, Right };
// The steering button to hold so that the wheels, now at `currentAngle`, follow `wanted`:
// a held button turns the wheels toward full lock, a released one lets them come back.
SteerButton steerButtonFor(float currentAngle, float wanted);

}  // namespace driver
