// The city's traffic on the proving ground's real physics: a car stops behind the truck and
// follows it when it drives on; cars wait at a junction while the truck stands in it and go
// when it has left; the same seed moves the cars the same way; broken lane lists are named.

#include "game/traffic/city_traffic.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/proving_ground.hpp"
#include "tests/game/traffic/traffic_ground.hpp"

namespace {

using engine::Vec3;
using physicstest::ProvingGround;

using traffictest::addTraffic;

int gSeed = 1;

// The truck's lane: cars come up from behind; the lane past the truck is too near it for a
// car to start on.
void buildBehindTheTruck(engine::Scene& s) {
    physicstest::buildProvingGround(s);
    s.findPath("Trailer")->hide();
    addTraffic(s, {{{0, 0, -150}, {0, 0, -40}, -1, {1}}, {{0, 0, -40}, {0, 0, 40}, -1, {}}}, 1,
               gSeed);
}

// A street across the truck's nose: a junction where the truck stands, a lane into it from
// either side and a short one out.
void buildJunction(engine::Scene& s) {
    physicstest::buildProvingGround(s);
    s.findPath("Trailer")->hide();
    auto& traffic = addTraffic(s,
                               {{{-150, 0, -1.75f}, {-8, 0, -1.75f}, 0, {1}},
                                {{8, 0, -1.75f}, {40, 0, -1.75f}, -1, {}},
                                {{150, 0, 1.75f}, {8, 0, 1.75f}, 0, {3}},
                                {{-8, 0, 1.75f}, {-40, 0, 1.75f}, -1, {}}},
                               4, gSeed);
    traffic.junctionAt = {{0, 0, 0}};
    traffic.junctionRadius = {8};
}

const game::CityTraffic& trafficOf(const ProvingGround& ground) {
    return ground.object("CityTraffic").get<game::CityTraffic>();
}

TEST(CityTraffic, ACarStopsBehindTheTruckAndFollowsWhenItDrivesOn) {
    ProvingGround ground(buildBehindTheTruck);
    ground.run(30);
    const game::CityCar& car = trafficOf(ground).carStates().at(0);
    // The truck's box ends 2.5 m behind its origin; the car keeps its stand-off to it.
    const float truckRear = ground.truck().position().z - 2.5f;
    EXPECT_LT(car.speed, 0.05f);
    EXPECT_NEAR(car.position.z + 2.1f, truckRear - game::traffic::kStandOff, 0.3f);
    EXPECT_LT(std::fabs(ground.truck().position().z), 0.05f) << "the car never touched it";

    const float stoodAt = car.position.z;
    ground.drive(1, 0, 4);
    ground.run(2);
    EXPECT_GT(trafficOf(ground).carStates().at(0).position.z, stoodAt + 5);
    EXPECT_GT(trafficOf(ground).carStates().at(0).speed, 1);
}

TEST(CityTraffic, CarsWaitAtAJunctionWhileTheTruckStandsInItAndGoWhenItHasLeft) {
    ProvingGround ground(buildJunction);
    ground.run(40);
    for (const game::CityCar& car : trafficOf(ground).carStates()) {
        EXPECT_LT(car.speed, 0.05f);
        EXPECT_GE(std::fabs(car.position.x) - 2.1f, 8 - 0.01f) << "its front is in the junction";
        EXPECT_TRUE(car.lane == 0 || car.lane == 2) << "past the junction";
    }
    ground.drive(1, 0, 5);
    bool crossed = false;
    for (int step = 0; step < 1000 && !crossed; ++step) {
        ground.run(0.02f);
        for (const game::CityCar& car : trafficOf(ground).carStates())
            crossed = crossed || car.lane == 1 || car.lane == 3;
    }
    EXPECT_TRUE(crossed);
}

std::vector<Vec3> posesAfter(int seed, float seconds) {
    gSeed = seed;
    ProvingGround ground(buildJunction);
    ground.run(2);
    ground.drive(1, 0, 5);
    ground.run(seconds);
    std::vector<Vec3> poses;
    for (const game::CityCar& car : trafficOf(ground).carStates()) {
        poses.push_back(car.position);
        poses.push_back(car.forward);
    }
    return poses;
}

TEST(CityTraffic, TheSameSeedMovesTheCarsTheSameWay) {
    const std::vector<Vec3> first = posesAfter(7, 30);
    EXPECT_EQ(first, posesAfter(7, 30));
    EXPECT_NE(first, posesAfter(8, 30));
    gSeed = 1;
}

TEST(CityTraffic, BrokenLaneListsAreNamed) {
    struct Case {
        const char* what;
        void (*breakIt)(game::CityTraffic&);
        const char* says;
    };
    const Case cases[] = {
        {"a lane without its end", [](game::CityTraffic& t) { t.laneTo.pop_back(); },
         "as long as each other"},
        {"an onward lane that is not there", [](game::CityTraffic& t) { t.nextLanes[0] = 9; },
         "nextLanes[0] names no lane"},
        {"a junction that is not there", [](game::CityTraffic& t) { t.laneJunction[0] = 3; },
         "laneJunction[0] names no junction"},
        {"a lane of no length", [](game::CityTraffic& t) { t.laneTo[1] = t.laneFrom[1]; },
         "laneTo[1]"},
        {"offsets that miss the list", [](game::CityTraffic& t) { t.nextFirst.front() = 1; },
         "nextFirst must run from 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProvingGround ground(buildJunction);
        auto& traffic = ground.object("CityTraffic").get<game::CityTraffic>();
        EXPECT_FALSE(game::CityTraffic::listsProblem(traffic));
        c.breakIt(traffic);
        const std::optional<std::string> problem = game::CityTraffic::listsProblem(traffic);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
}

}  // namespace
