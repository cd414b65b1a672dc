#include "driver/pursuit.hpp"

#include <algorithm>
#include <cmath>

namespace driver {

namespace {
engine::Vec3 flat(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

// The fraction of the way along a-b nearest to p, in the ground plane, within 0..1.
float nearestFraction(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 ab = flat(b - a);
    const float lengthSquared = engine::dot(ab, ab);
    if (lengthSquared < 1e-6f) return 1;
    return std::clamp(engine::dot(flat(p - a), ab) / lengthSquared, 0.0f, 1.0f);
}

constexpr float kGentleDeceleration = 1.6f;  // m/s^2, well inside what the brakes give
constexpr float kRadToDeg = 57.2957795f;
}  // namespace

float distanceFromSegment(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 nearest = a + (b - a) * nearestFraction(p, a, b);
    return flat(p - nearest).length();
}

engine::Vec3 lookaheadPoint(engine::Vec3 position, engine::Vec3 from,
                            const std::vector<engine::Vec3>& points, float lookahead) {
    if (points.empty()) return from;
    // Walk along the path from the truck's nearest point on the first segment.
    engine::Vec3 a = from;
    engine::Vec3 cursor = a + (points[0] - a) * nearestFraction(position, a, points[0]);
    float left = lookahead;
    for (const engine::Vec3& b : points) {
        const float segment = flat(b - cursor).length();
        if (segment >= left) return cursor + (b - cursor) * (left / segment);
        left -= segment;
        cursor = b;
    }
    return points.back();
}

float pursuitSteerAngle(engine::Vec3 position, engine::Quat heading, engine::Vec3 target,
                        float wheelbase, float maxAngle) {
    const engine::Vec3 local = heading.inverse().rotate(target - position);
    const float distanceSquared = local.x * local.x + local.z * local.z;
    if (distanceSquared < 0.01f) return 0;
    // Behind the truck: full lock toward the side the target lies on.
    if (local.z <= 0) return local.x >= 0 ? maxAngle : -maxAngle;
    const float curvature = 2 * local.x / distanceSquared;
    const float angle = std::atan(wheelbase * curvature) * kRadToDeg;
    return std::clamp(angle, -maxAngle, maxAngle);
}

float stoppingSpeedKmh(float metres) {
    return std::sqrt(2 * kGentleDeceleration * std::max(metres, 0.0f)) * 3.6f;
}

Pedal pedalFor(float speedKmh, float wantedKmh) {
    // Standing still needs no pedal; rolling back is stopped with the throttle, since the
    // brake at a standstill drives backwards.
    if (wantedKmh <= 0.5f) {
        if (speedKmh > 0.5f) return Pedal::Brake;
        return speedKmh < -0.5f ? Pedal::Throttle : Pedal::None;
    }
    if (speedKmh < wantedKmh - 1.5f) return Pedal::Throttle;
    if (speedKmh > wantedKmh + 4) return Pedal::Brake;
    return Pedal::None;
}

Pedal reversePedalFor(float speedKmh, float wantedKmh) {
    // Backwards the pedals swap: the brake drives back, the throttle brakes.
    if (speedKmh > -wantedKmh + 1.5f) return Pedal::Brake;
    if (speedKmh < -wantedKmh - 4) return Pedal::Throttle;
    return Pedal::None;
}

SteerButton steerButtonFor(float currentAngle, float wanted) {
    constexpr float kDeadBand = 0.5f;  // degrees: straight ahead needs no button
    if (wanted > kDeadBand && currentAngle < wanted) return SteerButton::Right;
    if (wanted < -kDeadBand && currentAngle > wanted) return SteerButton::Left;
    return SteerButton::None;
}

}  // namespace driver
