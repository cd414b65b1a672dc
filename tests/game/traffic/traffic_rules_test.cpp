// The traffic's pure rules: the free road a car sees ahead, the speed it keeps to it, the
// curves through junctions, the order in which a junction lets waiting cars go, and when a
// vehicle of the level claims a junction.

#include "game/traffic/traffic_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vec3;
namespace traffic = game::traffic;

TEST(TrafficRules, FreeRoadIsMeasuredToTheNearestPointInTheLaneAhead) {
    // A car at the origin facing +z, 4.2 m long: its front is at z = 2.1.
    const traffic::Corridor car{{0, 0, 0}, {0, 0, 1}, 2.1f, 1.6f, 40};
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        float free;
    };
    const Case cases[] = {
        {"nothing", {}, 40},
        {"a point ahead in the lane", {{0, 0, 12.1f}}, 10},
        {"the nearest of two", {{0.5f, 0, 30}, {-1, 0, 8.1f}}, 6},
        {"beside, in the next lane", {{3.5f, 0, 6}}, 40},
        {"behind", {{0, 0, -6}}, 40},
        {"beyond the reach", {{0, 0, 50}}, 40},
        {"touching the front", {{0, 0, 1.9f}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(traffic::freeRoadAhead(car, c.points), c.free, 1e-4f);
    }
    // Turned, the corridor turns with the car.
    const traffic::Corridor east{{10, 0, 10}, {1, 0, 0}, 2.1f, 1.6f, 40};
    EXPECT_NEAR(traffic::freeRoadAhead(east, {{22.1f, 0, 10.5f}, {10, 0, 20}}), 10, 1e-4f);
}

TEST(TrafficRules, AFollowingCarStopsShortOfWhatIsAheadAndCruisesOnAnOpenRoad) {
    EXPECT_EQ(traffic::followSpeed(40, 12), 12);
    EXPECT_EQ(traffic::followSpeed(traffic::kStandOff, 12), 0);
    EXPECT_EQ(traffic::followSpeed(0, 12), 0);
    // Closing in, the speed falls off smoothly: halving the room takes it down by sqrt(2).
    const float far = traffic::followSpeed(traffic::kStandOff + 4, 50);
    const float near = traffic::followSpeed(traffic::kStandOff + 2, 50);
    EXPECT_NEAR(far / near, std::sqrt(2.0f), 1e-4f);
    // It gets going gently and stops at once.
    EXPECT_NEAR(traffic::nextSpeed(0, 12, 0.02f), traffic::kAcceleration * 0.02f, 1e-6f);
    EXPECT_EQ(traffic::nextSpeed(12, 3, 0.02f), 3);

    // A car driven by these rules at a standing obstacle ends up stopped short of it, never
    // past it.
    float front = 0, speed = 12;
    const float obstacle = 60;
    for (int step = 0; step < 1500; ++step) {
        speed = traffic::nextSpeed(speed, traffic::followSpeed(obstacle - front, 12), 0.02f);
        front += speed * 0.02f;
        ASSERT_LT(front, obstacle);
    }
    EXPECT_NEAR(front, obstacle - traffic::kStandOff, 0.3f);
    EXPECT_LT(speed, 0.05f);
}

TEST(TrafficRules, BeyondTheRoadToCruiseNothingChangesACarsSpeed) {
    // The look ahead ends at this distance: any gap from there on must give the cruise, to the
    // bit, and a gap a little short of it must not (or the look would end too early to matter).
    for (const float cruise : {0.0f, 3.0f, 30 / 3.6f, 37.5f / 3.6f, 45 / 3.6f, 25.0f}) {
        SCOPED_TRACE(cruise);
        const float road = traffic::roadToCruise(cruise);
        for (const float beyond : {0.0f, 0.004f, 1.0f, 17.3f, 1000.0f})
            EXPECT_EQ(traffic::followSpeed(road + beyond, cruise), cruise) << beyond;
        if (cruise > 0) {
            EXPECT_LT(traffic::followSpeed(road - 0.05f, cruise), cruise);
        }
    }
}

TEST(TrafficRules, CurvesMeetBothLanesAlongTheirHeadings) {
    struct Case {
        const char* what;
        Vec3 end, endHeading, start, startHeading;
        bool alongBoth;  // a single bend cannot leave a lane and come back alongside it
    };
    const Case cases[] = {
        {"straight on", {0, 0, 0}, {0, 0, 1}, {0, 0, 16}, {0, 0, 1}, true},
        {"a turn to the right", {0, 0, 0}, {0, 0, 1}, {8, 0, 8}, {1, 0, 0}, true},
        {"a turn to the left", {0, 0, 0}, {0, 0, 1}, {-8, 0, 8}, {-1, 0, 0}, true},
        {"back at a road's end", {0, 0, 0}, {0, 0, 1}, {-3.5f, 0, 0}, {0, 0, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const traffic::Connector curve =
            traffic::connect(c.end, c.endHeading, c.start, c.startHeading);
        EXPECT_GE(curve.length, engine::distance(c.end, c.start) - 1e-4f);
        EXPECT_LT(engine::distance(curve.at(0), c.end), 1e-4f);
        EXPECT_LT(engine::distance(curve.at(curve.length), c.start), 1e-4f);
        if (c.alongBoth) {
            EXPECT_LT(engine::distance(curve.heading(0), c.endHeading), 1e-3f);
            EXPECT_LT(engine::distance(curve.heading(curve.length), c.startHeading), 1e-3f);
        } else {
            // It sets off forward and comes in heading back.
            EXPECT_GT(engine::dot(curve.heading(0), c.endHeading), 0.5f);
            EXPECT_GT(engine::dot(curve.heading(curve.length), c.startHeading), 0.5f);
        }
    }
}

TEST(TrafficRules, ACarFacesAlongItsHeading) {
    for (const Vec3 forward :
         {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{-1, 0, 0}, Vec3{0.6f, 0, -0.8f}}) {
        const Vec3 seen = traffic::facing(forward).rotate({0, 0, 1});
        EXPECT_LT(engine::distance(seen, forward), 1e-5f);
    }
}

TEST(TrafficRules, AJunctionLetsTheCarThatWaitedLongestGoFirst) {
    EXPECT_EQ(traffic::firstToGo({}), -1);
    EXPECT_EQ(traffic::firstToGo({{4, 120}, {2, 90}, {7, 300}}), 2);
    // Cars that came to their stop lines in the same step go by their number.
    EXPECT_EQ(traffic::firstToGo({{5, 90}, {3, 90}, {8, 95}}), 3);
}

TEST(TrafficRules, AVehicleOfTheLevelClaimsAJunctionItIsInOrAboutToReach) {
    const Vec3 centre{100, 0, 100};
    struct Case {
        const char* what;
        Vec3 position, velocity;
        bool claims;
    };
    const Case cases[] = {
        {"standing in it", {102, 0, 100}, {}, true},
        {"standing at its edge", {110, 0, 100}, {}, true},
        {"standing well off", {130, 0, 100}, {}, false},
        {"heading in fast", {140, 0, 100}, {-11, 0, 0}, true},
        {"heading in slowly", {140, 0, 100}, {-2, 0, 0}, false},
        {"driving away", {115, 0, 100}, {11, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(traffic::claimsJunction(c.position, c.velocity, centre, 8), c.claims);
    }
}

}  // namespace
