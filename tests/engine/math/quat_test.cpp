// Rotations: the Euler order scene files are written in, and interpolation along the
// shorter arc.

#include "engine/math/quat.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Quat;
using engine::Vec3;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each of the combined cases comes out differently under any other order of the three turns.
TEST(QuatEuler, TurnsAboutZThenXThenYAboutTheWorldAxes) {
    struct Case {
        const char* what;
        Vec3 degrees, input, expected;
    };
    const Case cases[] = {
        {"yaw right", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {"yaw, forward", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {"pitch", {90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"roll", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {"Z before X", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {"X before Y", {90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        {"Z before Y", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {"all three", {90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {"all three, up", {90, 90, 90}, {0, 1, 0}, {0, 0, 1}},
        {"a half turn", {0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectNear(Quat::euler(c.degrees).rotate(c.input), c.expected);
    }
}

TEST(Quat, RotationKeepsLengthAndTheInverseUndoesIt) {
    const Quat q = Quat::euler({33, -71, 12});
    const Vec3 v{1.5f, -2.0f, 0.25f};
    EXPECT_NEAR(q.rotate(v).length(), v.length(), 1e-5f);
    expectNear(q.inverse().rotate(q.rotate(v)), v);
    expectNear((q * q.inverse()).rotate(v), v);
}

Quat negated(Quat q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// The same rotation written with the opposite sign must not send an interpolation the long
// way round (a 45 degree turn becoming a 315 degree spin).
TEST(QuatInterpolation, TakesTheShorterArc) {
    const Quat start = Quat::identity();
    const Quat quarterTurn = Quat::axisAngle({0, 1, 0}, 90);
    const Vec3 halfwayRight{std::sqrt(0.5f), 0, -std::sqrt(0.5f)};
    for (const Quat& end : {quarterTurn, negated(quarterTurn)}) {
        expectNear(engine::slerp(start, end, 0.5f).rotate({1, 0, 0}), halfwayRight);
        expectNear(engine::nlerp(start, end, 0.5f).rotate({1, 0, 0}), halfwayRight);
    }
    // 270 degrees one way is 90 the other: halfway is 45 degrees the other way.
    const Quat threeQuarters = Quat::axisAngle({0, 1, 0}, 270);
    expectNear(engine::slerp(start, threeQuarters, 0.5f).rotate({1, 0, 0}),
               {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
    EXPECT_NEAR(engine::angleBetween(start, engine::slerp(start, threeQuarters, 0.5f)), 45.0f,
                0.05f);
}

TEST(QuatInterpolation, SlerpTurnsAtConstantSpeedAndEndsOnTheEnd) {
    const Quat start = Quat::euler({10, 20, 30});
    const Quat end = Quat::euler({10, 140, 30});
    const float total = engine::angleBetween(start, end);
    ASSERT_NEAR(total, 120.0f, 0.05f);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const Quat q = engine::slerp(start, end, t);
        EXPECT_NEAR(engine::angleBetween(start, q), t * total, 0.05f) << "t " << t;
        EXPECT_NEAR(engine::dot(q, q), 1.0f, 1e-5f) << "t " << t;
    }
    EXPECT_NEAR(engine::angleBetween(engine::nlerp(start, end, 1.0f), end), 0.0f, 0.05f);
}

TEST(QuatInterpolation, NearlyEqualRotationsStayUnitLength) {
    const Quat a = Quat::axisAngle({1, 0, 0}, 10.0f);
    const Quat b = Quat::axisAngle({1, 0, 0}, 10.01f);
    const Quat q = engine::slerp(a, b, 0.5f);
    EXPECT_NEAR(engine::dot(q, q), 1.0f, 1e-6f);
    EXPECT_NEAR(engine::angleBetween(a, q), 0.005f, 0.05f);
}

}  // namespace
