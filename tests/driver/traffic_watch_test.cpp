// The driver's eyes on the city's traffic, on the proving ground: a car coming down the
// truck's lane stops short of it, and the driver sees how little road is left.

#include "driver/traffic_watch.hpp"

#include <gtest/gtest.h>

#include "tests/engine/physics/proving_ground.hpp"
#include "tests/game/traffic/traffic_ground.hpp"

namespace {

void buildOncoming(engine::Scene& s) {
    physicstest::buildProvingGround(s);
    traffictest::addTraffic(s, {{{0, 0, 150}, {0, 0, -20}, -1, {}}}, 1);
}

TEST(TrafficWatch, TheDriverSeesTheFreeRoadUpToTheNearestCarInItsWay) {
    physicstest::ProvingGround ground(buildOncoming);
    ground.run(30);
    // The truck's box reaches 3.5 m ahead of its origin; the car keeps its stand-off to it.
    EXPECT_NEAR(driver::trafficAhead(ground.controller()), game::traffic::kStandOff, 0.3f);
}

TEST(TrafficWatch, WithoutTrafficTheRoadIsFree) {
    physicstest::ProvingGround ground;
    ground.run(0.1f);
    EXPECT_EQ(driver::trafficAhead(ground.controller()), driver::kTrafficLookAhead);
}

}  // namespace
