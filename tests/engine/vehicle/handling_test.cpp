// How the truck handles on the proving ground: the steering gives less as the speed grows,
// a turn taken too fast slides instead of rolling the truck over, and a coupled trailer
// follows through a full-lock turn without folding against the truck.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/proving_ground.hpp"

using namespace physicstest;

namespace {

float headingDegrees(const engine::SceneObject& o) {
    const engine::Vec3 f = o.rotation().rotate({0, 0, 1});
    return std::atan2(f.x, f.z) * 57.2957795f;
}

// The angle between two headings, -180..180.
float between(float a, float b) {
    return std::remainder(a - b, 360.0f);
}

float steeredBy(ProvingGround& g) {
    return g.object("Truck/WheelFL").get<engine::WheelCollider>().steerAngle;
}

TEST(Handling, FullLockGivesLessAsTheSpeedGrows) {
    ProvingGround g;
    g.settle();
    g.controller().setSteering(-1);
    g.run(0.5f);
    const float standing = std::fabs(steeredBy(g));
    EXPECT_NEAR(standing, g.controller().maxSteerAngle, 0.5f);
    g.controller().setSteering(0);
    g.driveTo(100);
    g.controller().setThrottle(1);
    g.controller().setSteering(-1);
    g.run(0.5f);
    EXPECT_LT(std::fabs(steeredBy(g)), standing / 3)
        << "at " << g.controller().speedKmh() << " km/h";
}

TEST(Handling, ATurnTakenTooFastSlidesAndTheTruckStaysUpright) {
    ProvingGround g;
    g.settle();
    g.controller().maxCorneringG = 50;  // a steering that lets the driver ask far too much
    g.driveTo(100);
    EXPECT_GT(g.controller().speedKmh(), 50);
    g.controller().setSteering(1);
    g.run(0.5f);  // the wheels come round
    const float before = headingDegrees(g.truck());
    const float speed = g.controller().forwardSpeed();
    g.run(0.5f);
    const float yawRate = std::fabs(between(headingDegrees(g.truck()), before)) / 57.3f / 0.5f;
    const float tyres = g.object("Truck/WheelFL").get<engine::WheelCollider>().friction * 9.81f;
    // Pivoting on the lock's own circle would ask for many times the tyres' grip.
    EXPECT_LT(speed * yawRate, tyres * 1.2f) << "the truck pivots instead of sliding";
    g.run(1.5f);
    EXPECT_GT(g.truck().rotation().rotate({0, 1, 0}).y, 0.9f) << "the truck rolled";
}

TEST(Handling, ACoupledTrailerFollowsAFullLockTurnWithoutFolding) {
    ProvingGround g;
    g.settle();
    g.object("Truck/PlayerAttachPoint").show();
    g.drive(1, 0, 3);
    const float start = headingDegrees(g.truck());
    float worst = 0;
    g.controller().setThrottle(0.6f);
    g.controller().setSteering(1);
    for (int i = 0; i < 20; ++i) {
        g.run(0.25f);
        worst = std::max(
            worst, std::fabs(between(headingDegrees(g.truck()), headingDegrees(g.trailer()))));
    }
    EXPECT_GT(std::fabs(between(headingDegrees(g.truck()), start)), 60) << "the truck turned";
    EXPECT_GT(worst, 10) << "the trailer swings behind";
    // Folded past a right angle, a trailer no longer follows: that is a jack-knife.
    EXPECT_LT(worst, 90) << "the trailer jack-knifed";
}

}  // namespace
