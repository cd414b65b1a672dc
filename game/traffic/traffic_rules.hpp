#pragma once
// The rules every car of the city's traffic drives by, as pure functions: how much free road
// lies ahead in its lane, how fast it may go with that much, how it rounds a junction, which
// waiting car a junction lets go first, and whether a vehicle of the level's own claims a
// junction. All of it is plain float arithmetic and square roots, so that every build of the
// game, the browser's included, moves the cars to the same bits.

#include <cstdint>
#include <vector>

#include "engine/math/quat.hpp"
#include "engine/math/vec3.hpp"

namespace game::traffic {

inline constexpr float kStandOff = 2.5f;      // metres kept to what stands ahead
inline constexpr float kBraking = 3.5f;       // m/s^2 of a car slowing for what is ahead
inline constexpr float kAcceleration = 2.0f;  // m/s^2 of a car getting going again

// The road a car looks down: from its front along its heading, as wide as its lane.
struct Corridor {
    engine::Vec3 position;  // the car's centre
    engine::Vec3 forward;   // unit, in the ground plane
    float halfLength = 2.1f;
    float halfWidth = 1.6f;  // half the car and a margin: not a car in the next lane
    float reach = 40;        // metres looked ahead of the front
};

// Metres from the car's front to the nearest of `points` that lies in the corridor, or the
// corridor's reach when none does.
float freeRoadAhead(const Corridor& corridor, const std::vector<engine::Vec3>& points);

// The speed (m/s) to drive with `gap` metres free ahead: the cruising speed, or slow enough
// to stop kStandOff short at kBraking.
float followSpeed(float gap, float cruise);

// The free road (metres) beyond which followSpeed gives the cruising speed: with this much or
// more, whatever lies farther ahead changes nothing, since the speed never falls as the gap
// grows.
float roadToCruise(float cruise);

// This step's speed, from the last toward `wanted`: it gains at most kAcceleration x dt and
// drops at once (the wanted speed itself falls off smoothly as a gap closes).
float nextSpeed(float current, float wanted, float dt);

// A turn through a junction: a curve from one lane's end into the next lane's start, which
// meets both lanes along their own headings.
struct Connector {
    engine::Vec3 from, control, to;
    float length = 0;
    engine::Vec3 at(float metres) const;
    engine::Vec3 heading(float metres) const;  // unit
};
Connector connect(engine::Vec3 laneEnd, engine::Vec3 endHeading, engine::Vec3 nextStart,
                  engine::Vec3 nextHeading);

// The rotation about the vertical that faces +Z along `forward` (unit, ground plane).
engine::Quat facing(engine::Vec3 forward);

// A car at a junction's stop line, and the step it got there.
struct Waiting {
    int car = 0;
    std::int64_t since = 0;
};
// First come, first served: the car that has waited longest, the lowest index among equals;
// -1 when none waits.
int firstToGo(const std::vector<Waiting>& waiting);

// Whether a vehicle of the level (the player's truck, its trailer) claims a junction: in it
// or near it, or heading into it soon enough that a car setting off now would be in its way.
bool claimsJunction(engine::Vec3 position, engine::Vec3 velocity, engine::Vec3 centre,
                    float radius);

}  // namespace game::traffic
