#pragma once
// Vectors and the easing helpers every smooth motion of the game uses.
//
// Coordinates: Y is up, X right, Z forward (a left-handed frame, as the scenes are authored).
// Distances are metres, times seconds.

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float len = length();
        return len > 1e-12f ? *this / len : Vec3{};
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

// Exact at t = 0 and t = 1 and never past `b` for t in 0..1 (std::lerp's guarantees): the
// plain a + (b - a) * t misses the target at t = 1 by rounding, e.g. 100 -> 0.1 lands on
// 0.0999985, so a camera eased with easeFactor would never settle exactly.
constexpr float lerp(float a, float b, float t) {
    return std::lerp(a, b, t);
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
}

// The fraction of the way a value moves toward its target this frame: rate x frame time,
// clamped to 0..1, so that a very long frame lands exactly on the target and never past it.
constexpr float easeFactor(float rate, float dt) {
    return std::clamp(rate * dt, 0.0f, 1.0f);
}

namespace detail {
// One step of a critically damped spring (Game Programming Gems 4, 1.10) for anything that
// adds and scales, before the check against overshooting.
template <class T>
T springStep(T current, T target, T& velocity, float smoothTime, float dt) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const T change = current - target;
    const T temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    return target + (change + temp) * decay;
}
}  // namespace detail

// One step of a critically damped spring toward `target`. `velocity` is carried in and out
// between calls. The result never passes the goal: when the approximation would overshoot,
// the value stops exactly on it with zero velocity.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    float result = detail::springStep(current, target, velocity, smoothTime, dt);
    const bool wasBelow = target - current > 0.0f;
    const bool nowAbove = result > target;
    if (wasBelow == nowAbove) {
        result = target;
        velocity = 0;
    }
    return result;
}

// The same spring for a point, along the straight line to `target`: the step never passes the
// goal, and where it would, it stops on it with zero velocity. A frame of no time moves
// nothing.
inline Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    Vec3 result = detail::springStep(current, target, velocity, smoothTime, dt);
    if (dot(target - current, result - target) > 0) {
        result = target;
        velocity = {};
    }
    return result;
}

}  // namespace engine
