#pragma once
// Rotations as unit quaternions (x, y, z, w).
//
// Euler angles are in degrees and applied in the order Z, then X, then Y, each about the
// fixed world axes (so q = qY * qX * qZ). Positive angles turn clockwise when looking along
// the axis toward the origin, as in the left-handed frame of vec3.hpp.

#include <cmath>

#include "engine/math/vec3.hpp"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat identity() { return {}; }

    static Quat axisAngle(Vec3 axis, float degrees) {
        const Vec3 a = axis.normalized();
        const float half = degrees * 0.5f * kDegToRad;
        const float s = std::sin(half);
        return {a.x * s, a.y * s, a.z * s, std::cos(half)};
    }

    static Quat euler(Vec3 degrees) {
        return axisAngle({0, 1, 0}, degrees.y) * axisAngle({1, 0, 0}, degrees.x) *
               axisAngle({0, 0, 1}, degrees.z);
    }

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    // The inverse of a unit quaternion.
    constexpr Quat inverse() const { return conjugate(); }

    Quat normalized() const {
        const float len = std::sqrt(x * x + y * y + z * z + w * w);
        return len > 1e-12f ? Quat{x / len, y / len, z / len, w / len} : Quat{};
    }

    constexpr Vec3 rotate(Vec3 v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }

    static constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
};

constexpr float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Normalised linear interpolation along the shorter arc.
inline Quat nlerp(Quat a, Quat b, float t) {
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
}

// Spherical interpolation along the shorter arc, at constant angular speed.
inline Quat slerp(Quat a, Quat b, float t) {
    float cosTheta = dot(a, b);
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) return nlerp(a, b, t);
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The angle in degrees between two rotations.
inline float angleBetween(Quat a, Quat b) {
    const float d = std::min(1.0f, std::fabs(dot(a, b)));
    return 2.0f * std::acos(d) / Quat::kDegToRad;
}

}  // namespace engine
