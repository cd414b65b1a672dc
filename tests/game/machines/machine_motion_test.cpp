#include "game/machines/machine_motion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game::machines {
namespace {

using engine::Quat;

// angleBetween reads an acos near 1, which float resolves only to a few hundredths of a degree.
void expectSameRotation(Quat a, Quat b, float degrees = 0.1f) {
    EXPECT_LT(engine::angleBetween(a, b), degrees);
}

TEST(MachineEasing, ShareIsRateTimesFrameClampedAndNeverDivides) {
    struct Case {
        float rate, dt, share;
    };
    const Case cases[] = {
        {2, 0.02f, 0.04f},  // an ordinary frame
        {2, 0, 0},          // game time held by a full-screen ad
        {0, 0.02f, 0},      // a rate of 0
        {0, 0, 0},          // both: still no division, still nothing moves
        {50, 0.1f, 1},      // a long frame lands on the target, never past it
        {-3, 0.02f, 0},     // a negative rate moves nothing backwards
    };
    for (const Case& c : cases) {
        const float share = easeShare(c.rate, c.dt);
        EXPECT_FLOAT_EQ(share, c.share) << "rate " << c.rate << " dt " << c.dt;
        EXPECT_TRUE(std::isfinite(share));
    }
}

TEST(MachineEasing, NoShareKeepsAPartExactlyAndAFullShareLandsExactly) {
    const Quat tilted = Quat::euler({13.7f, 181.3f, 0.4f});
    const Quat target = craneHeading(0.5f);
    EXPECT_EQ(turnToward(tilted, target, 0), tilted);
    EXPECT_EQ(turnToward(tilted, target, 0, true), tilted);
    EXPECT_EQ(turnToward(tilted, target, 1), target);
    EXPECT_EQ(turnToward(tilted, target, 1, true), target);
    EXPECT_EQ(easeToward(0.1234567f, 9, 0), 0.1234567f);
    EXPECT_EQ(easeToward(0.1234567f, 9, 1), 9.0f);
    EXPECT_FLOAT_EQ(easeToward(1, 3, 0.25f), 1.5f);
}

TEST(MachineEasing, SphericalAndLinearTurnsMeetHalfWayOnTheArc) {
    const Quat from = Quat::identity();
    const Quat to = Quat::axisAngle({0, 1, 0}, 90);
    expectSameRotation(turnToward(from, to, 0.5f), Quat::axisAngle({0, 1, 0}, 45));
    expectSameRotation(turnToward(from, to, 0.5f, true), Quat::axisAngle({0, 1, 0}, 45));
    // Spherical interpolation turns at a constant rate: a quarter share is a quarter turn.
    expectSameRotation(turnToward(from, to, 0.25f, true), Quat::axisAngle({0, 1, 0}, 22.5f));
}

TEST(CraneHeading, IsAnAbsoluteShareOf120DegreesAboutTheVertical) {
    expectSameRotation(craneHeading(0), Quat::identity());
    expectSameRotation(craneHeading(0.25f), Quat::euler({0, 30, 0}));
    expectSameRotation(craneHeading(1), Quat::euler({0, 120, 0}));
    EXPECT_EQ(craneHeading(0.6f), craneHeading(0.6f));
}

TEST(ContainerTilt, TipsAboutXAndAlwaysFacesHalfAroundTheVertical) {
    expectSameRotation(containerTilt(0.5f, 40), Quat::euler({20, 180, 0}));
    // The tip is about the container's own x, then the half turn: its forward axis points
    // back and down.
    const engine::Vec3 forward = containerTilt(1, 90).rotate({0, 0, 1});
    EXPECT_NEAR(forward.x, 0, 1e-5f);
    EXPECT_NEAR(std::fabs(forward.y), 1, 1e-5f);
    EXPECT_NEAR(forward.z, 0, 1e-5f);
    const engine::Vec3 side = containerTilt(0.3f, 50).rotate({1, 0, 0});
    EXPECT_NEAR(side.x, -1, 1e-5f);
}

TEST(WaterOffset, GrowsWithTimeAndWrapsIntoZeroToOne) {
    EXPECT_FLOAT_EQ(waterOffset(0, 0.5f), 0);
    EXPECT_FLOAT_EQ(waterOffset(1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(waterOffset(3, 0.5f), 0.5f);  // one and a half widths: the same picture
    EXPECT_NEAR(waterOffset(2.5, 0.2f), 0.5f, 1e-6f);
    // Hours into a session the offset keeps its precision: a frame still moves it.
    const double hours = 10 * 3600.0 + 0.1;
    EXPECT_NEAR(waterOffset(hours, 0.5f), 0.05f, 1e-5f);
    EXPECT_GT(waterOffset(hours + 0.02, 0.5f), waterOffset(hours, 0.5f));
    for (double t : {0.0, 0.999, 1.999999999, 123456.789})
        for (float speed : {0.5f, 0.2f, 3.0f}) {
            const float o = waterOffset(t, speed);
            EXPECT_GE(o, 0);
            EXPECT_LT(o, 1);
        }
}

}  // namespace
}  // namespace game::machines
