// The driver's steering and pedals, as rules: which way to turn, which pedal to hold.

#include <gtest/gtest.h>

#include "driver/pursuit.hpp"

namespace {

using driver::Pedal;
using driver::SteerButton;
using engine::Quat;
using engine::Vec3;

// Checks the driver's steering and pedal rules as plain functions of position, heading, path and
// speed, with no engine or scene running. The tests share no state, so each can run alone and in
// any order.
TEST(Pursuit, SteersTowardTheTargetOnEitherSideAndStraightAhead) {
    const Quat north = Quat::identity();        // facing +z
    const Quat east = Quat::euler({0, 90, 0});  // facing +x
    struct Case {
        Quat heading;
        Vec3 target;
        float sign;  // of the wheel angle: + right
    };
    // Facing +x, right is toward -z, so {20, 0, -10} wants a right turn. The last target lies
    // behind and slightly right, and must still give a turn to that side rather than none.
    for (const Case& c :
         {Case{north, {10, 0, 20}, 1}, Case{north, {-10, 0, 20}, -1}, Case{north, {0, 0, 20}, 0},
          Case{east, {20, 0, -10}, 1}, Case{north, {3, 0, -20}, 1}}) {
        const float angle = driver::pursuitSteerAngle({0, 0, 0}, c.heading, c.target, 4.4f, 35);
        // A zero sign would make the product below zero for every angle, so straight ahead needs
        // its own check.
        if (c.sign == 0)
            EXPECT_NEAR(angle, 0, 1e-4);
        else
            EXPECT_GT(angle * c.sign, 0) << c.target.x << " " << c.target.z;
        EXPECT_LE(std::fabs(angle), 35.0f);
    }
}

TEST(Pursuit, LooksAheadAlongThePathAndStopsAtItsEnd) {
    const std::vector<Vec3> path = {{0, 0, 10}, {10, 0, 10}};
    // From the start, 15 m along: 10 north, then 5 east.
    const Vec3 p = driver::lookaheadPoint({0, 0, 0}, {0, 0, 0}, path, 15);
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.z, 10, 1e-4);
    // The whole way is 20 m, so 100 m stops at the last point instead of running on past it.
    const Vec3 end = driver::lookaheadPoint({0, 0, 0}, {0, 0, 0}, path, 100);
    EXPECT_NEAR(end.x, 10, 1e-4);
    EXPECT_NEAR(driver::distanceFromSegment({5, 0, 3}, {0, 0, 0}, {0, 0, 10}), 5, 1e-4);
}

TEST(Pursuit, PedalsHoldTheSpeedWithoutChatterAndNeverReverseIntoAStop) {
    struct Case {
        float speed, wanted;
        Pedal pedal;
    };
    // Around a wanted 30, both 29.5 and 32 leave the pedals alone, while 40 brakes. For a stop,
    // rolling back at -3 is met with the throttle, and at 0.2 no pedal is held.
    for (const Case& c :
         {Case{0, 30, Pedal::Throttle}, Case{29.5f, 30, Pedal::None}, Case{32, 30, Pedal::None},
          Case{40, 30, Pedal::Brake}, Case{10, 0, Pedal::Brake}, Case{0.2f, 0, Pedal::None},
          Case{-3, 0, Pedal::Throttle}})
        EXPECT_EQ(driver::pedalFor(c.speed, c.wanted), c.pedal) << c.speed << " to " << c.wanted;
    EXPECT_LT(driver::stoppingSpeedKmh(0), 0.01f);
    EXPECT_GT(driver::stoppingSpeedKmh(50), driver::stoppingSpeedKmh(10));
}

TEST(Pursuit, SteeringButtonsFollowTheWantedWheelAngle) {
    EXPECT_EQ(driver::steerButtonFor(0, 10), SteerButton::Right);
    EXPECT_EQ(driver::steerButtonFor(12, 10), SteerButton::None);  // let it come back
    EXPECT_EQ(driver::steerButtonFor(0, -10), SteerButton::Left);
    EXPECT_EQ(driver::steerButtonFor(-12, -10), SteerButton::None);
    // Straightening from 3 to 0 is also left to the wheel's own return.
    EXPECT_EQ(driver::steerButtonFor(3, 0), SteerButton::None);
}

}  // namespace
