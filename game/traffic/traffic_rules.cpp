#include "game/traffic/traffic_rules.hpp"

#include <algorithm>
#include <cmath>

namespace game::traffic {

namespace {
engine::Vec3 flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

constexpr float kJunctionMargin = 3.0f;  // metres round a junction that still count as in it
constexpr float kCrossingTime = 4.0f;    // seconds a car needs to clear a junction
}  // namespace

float freeRoadAhead(const Corridor& corridor, const std::vector<engine::Vec3>& points) {
    float nearest = corridor.reach;
    const engine::Vec3 side{corridor.forward.z, 0, -corridor.forward.x};
    for (const engine::Vec3& p : points) {
        const engine::Vec3 d = flat(p - corridor.position);
        const float along = engine::dot(d, corridor.forward) - corridor.halfLength;
        if (along < -0.5f || along >= nearest) continue;
        if (std::fabs(engine::dot(d, side)) > corridor.halfWidth) continue;
        nearest = std::max(along, 0.0f);
    }
    return nearest;
}

float followSpeed(float gap, float cruise) {
    const float room = std::max(gap - kStandOff, 0.0f);
    return std::min(cruise, std::sqrt(2 * kBraking * room));
}

float roadToCruise(float cruise) {
    // The braking distance, then up in centimetres until the rounding of followSpeed agrees.
    float gap = kStandOff + cruise * cruise / (2 * kBraking);
    while (followSpeed(gap, cruise) < cruise) gap += 0.01f;
    return gap;
}

float nextSpeed(float current, float wanted, float dt) {
    return std::min(wanted, current + kAcceleration * dt);
}

engine::Vec3 Connector::at(float metres) const {
    const float t = length > 0 ? std::clamp(metres / length, 0.0f, 1.0f) : 1.0f;
    const float u = 1 - t;
    return from * (u * u) + control * (2 * u * t) + to * (t * t);
}

engine::Vec3 Connector::heading(float metres) const {
    const float t = length > 0 ? std::clamp(metres / length, 0.0f, 1.0f) : 1.0f;
    const engine::Vec3 d = flat((control - from) * (1 - t) + (to - control) * t);
    const engine::Vec3 unit = d.normalized();
    return unit.length() > 0 ? unit : flat(to - from).normalized();
}

Connector connect(engine::Vec3 laneEnd, engine::Vec3 endHeading, engine::Vec3 nextStart,
                  engine::Vec3 nextHeading) {
    Connector c{laneEnd, (laneEnd + nextStart) * 0.5f, nextStart};
    const engine::Vec3 gap = flat(nextStart - laneEnd);
    const float turn = endHeading.x * nextHeading.z - endHeading.z * nextHeading.x;
    if (std::fabs(turn) > 0.05f) {
        // Where the two lanes' lines cross: the curve bends toward it.
        const float along = (gap.x * nextHeading.z - gap.z * nextHeading.x) / turn;
        c.control = laneEnd + endHeading * along;
    } else if (engine::dot(endHeading, nextHeading) < 0) {
        // Turning back at a road's end: out ahead and round.
        c.control = c.control + endHeading * (gap.length() * 0.75f);
    }
    const float chord = gap.length();
    const float around = flat(c.control - laneEnd).length() + flat(nextStart - c.control).length();
    c.length = (chord + around) * 0.5f;
    return c;
}

engine::Quat facing(engine::Vec3 forward) {
    // Half-angle forms of the yaw whose cosine is forward.z and sine forward.x: square roots
    // only, so no sine or cosine rounds differently anywhere.
    const float cosine = std::clamp(forward.z, -1.0f, 1.0f);
    const float halfCos = std::sqrt((1 + cosine) * 0.5f);
    const float halfSin = std::copysign(std::sqrt((1 - cosine) * 0.5f), forward.x);
    return engine::Quat{0, halfSin, 0, halfCos}.normalized();
}

int firstToGo(const std::vector<Waiting>& waiting) {
    const Waiting* first = nullptr;
    for (const Waiting& w : waiting)
        if (!first || w.since < first->since || (w.since == first->since && w.car < first->car))
            first = &w;
    return first ? first->car : -1;
}

bool claimsJunction(engine::Vec3 position, engine::Vec3 velocity, engine::Vec3 centre,
                    float radius) {
    const engine::Vec3 toCentre = flat(centre - position);
    const float distance = toCentre.length();
    if (distance < radius + kJunctionMargin) return true;
    const float closing = distance > 0 ? engine::dot(flat(velocity), toCentre) / distance : 0;
    return closing > 0.5f && distance - radius < closing * kCrossingTime;
}

}  // namespace game::traffic
