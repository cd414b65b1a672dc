// The HUD's rules without a scene: which leg of the route the player is on as the vehicle
// moves and the game takes and gives back the controls, the objective line of each leg in the
// level's words, the arrow's angle in the vehicle's frame, the minimap's projection, the words
// of the speed, cash and distance lines, and which parts the moment allows.

#include "game/hud/hud_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/state/levels.hpp"

namespace {

using game::hud::Leg;
using game::hud::LegKind;
using game::hud::RouteProgress;

engine::Vec3 at(float x, float z) {
    return {x, 0, z};
}

Leg leg(LegKind kind, float x, float z, float radius = 4) {
    return {.kind = kind, .place = at(x, z), .radius = radius};
}

// Drives the vehicle from `from` to `to` in one-metre steps, the controls as `driving` says.
void drive(RouteProgress& p, const std::vector<Leg>& legs, engine::Vec3 from, engine::Vec3 to,
           bool driving = true) {
    const int steps = static_cast<int>(game::hud::flatDistance(from, to));
    for (int m = 0; m <= steps; ++m)
        p.update(legs, from + (to - from) * (steps > 0 ? static_cast<float>(m) / steps : 0),
                 driving);
}

TEST(HudRoute, AStraightLevelGoesThroughTrailerTollAndParkingAsTheGameMovesOn) {
    const std::vector<Leg> legs = {leg(LegKind::Pass, 0, 50), leg(LegKind::Attach, 0, 100),
                                   leg(LegKind::Toll, 0, 200, 2), leg(LegKind::Park, 0, 300, 2)};
    RouteProgress p;
    drive(p, legs, at(0, 0), at(0, 35));
    EXPECT_EQ(p.next(), 0u) << "a point not yet reached";
    drive(p, legs, at(0, 35), at(0, 98));
    EXPECT_EQ(p.next(), 1u) << "at the trailer, still coupling";
    p.update(legs, at(0, 103), false);  // the coupling glide takes the controls
    EXPECT_EQ(p.next(), 2u);
    drive(p, legs, at(0, 103), at(0, 201));
    EXPECT_EQ(p.next(), 2u) << "standing in the toll lane, not yet paid";
    drive(p, legs, at(0, 201), at(0, 212));
    EXPECT_EQ(p.next(), 3u) << "through the barrier";
    drive(p, legs, at(0, 212), at(0, 299));
    p.update(legs, at(0, 300), false);  // the closing scene
    EXPECT_EQ(p.next(), legs.size());
}

TEST(HudRoute, APointIsPassedByGoingBeyondItOrByReachingOneFurtherOn) {
    const std::vector<Leg> legs = {leg(LegKind::Pass, 0, 100), leg(LegKind::Pass, 100, 100),
                                   leg(LegKind::Park, 100, 200)};
    {
        RouteProgress p;  // wide of the junction, but beyond it
        drive(p, legs, at(0, 0), at(25, 90));
        EXPECT_EQ(p.next(), 0u);
        drive(p, legs, at(25, 90), at(25, 110));
        EXPECT_EQ(p.next(), 1u);
    }
    {
        RouteProgress p;  // a short cut straight to the second point
        drive(p, legs, at(0, 0), at(100, 100));
        EXPECT_EQ(p.next(), 2u);
    }
    {
        RouteProgress p;  // astray across the fields, far beside the junction
        drive(p, legs, at(0, 0), at(-200, 150));
        EXPECT_EQ(p.next(), 0u);
    }
}

TEST(HudRoute, AStopCountsOnlyOnceReachedWhileThePlayerDrives) {
    const std::vector<Leg> legs = {leg(LegKind::Attach, 0, 5), leg(LegKind::Park, 0, 300)};
    RouteProgress p;
    p.update(legs, at(0, 0), false);  // the level starts beside the trailer, engine off
    p.update(legs, at(0, 0), false);
    EXPECT_EQ(p.next(), 0u);
    drive(p, legs, at(0, 0), at(0, 30));  // driven past and left behind
    EXPECT_EQ(p.next(), 1u);
}

TEST(HudRoute, ATollIsDoneOnceThroughThePlazaInAnyLaneButNotByBackingOut) {
    const std::vector<Leg> legs = {leg(LegKind::Toll, 0, 100, 2), leg(LegKind::Park, 0, 300)};
    RouteProgress p;
    drive(p, legs, at(0, 0), at(0, 99));
    drive(p, legs, at(0, 99), at(0, 60));
    EXPECT_EQ(p.next(), 0u);
    drive(p, legs, at(3.5f, 60), at(3.5f, 106));  // the next lane over, through the barrier
    EXPECT_EQ(p.next(), 1u);
}

TEST(HudRoute, AForkliftsPointsCloseTogetherComeInTheirOrder) {
    // Parked; then the forklift fetches two logs lying side by side to one drop zone.
    const std::vector<Leg> legs = {leg(LegKind::Park, 0, -50), leg(LegKind::Pass, 10, 0, 2),
                                   leg(LegKind::Pass, 0, 5, 1), leg(LegKind::Pass, 11, 0, 2),
                                   leg(LegKind::Pass, 0, 6, 1)};
    RouteProgress p;
    drive(p, legs, at(0, -80), at(0, -50));
    p.update(legs, at(0, -50), false);
    drive(p, legs, at(20, 0), at(10, 0));
    EXPECT_EQ(p.next(), 2u) << "the first log, not the second beside it";
    drive(p, legs, at(10, 0), at(0, 5));
    EXPECT_EQ(p.next(), 3u);
}

TEST(HudRoute, TheMachineControlsHoldTheRouteUntilTheDrivingControlsComeBack) {
    const std::vector<Leg> legs = {leg(LegKind::Park, 0, 100),  leg(LegKind::Control, 0, 0),
                                   leg(LegKind::Control, 0, 0), leg(LegKind::Pass, 0, 200),
                                   leg(LegKind::Park, 0, 300),  leg(LegKind::Control, 0, 0)};
    RouteProgress p;
    drive(p, legs, at(0, 0), at(0, 99));
    for (int frame = 0; frame < 50; ++frame) p.update(legs, at(0, 100), false);
    EXPECT_EQ(p.next(), 1u) << "the crane at work";
    p.update(legs, at(0, 100), true);
    EXPECT_EQ(p.next(), 3u) << "driving again, on to the next place";
    drive(p, legs, at(0, 100), at(0, 299));
    p.update(legs, at(0, 300), false);
    p.update(legs, at(0, 300), true);
    EXPECT_EQ(p.next(), 5u) << "the last controls end the route: they stay";
}

TEST(HudRoute, TheGameTakingTheControlsAtAPlaceOrShowingTheMachineMovesTheRouteOn) {
    std::vector<Leg> legs = {leg(LegKind::Attach, 0, 100), leg(LegKind::Park, 0, 300, 2),
                             leg(LegKind::Control, 0, 0), leg(LegKind::Control, 0, 0)};
    RouteProgress p;
    drive(p, legs, at(0, 0), at(0, 80));
    p.update(legs, at(0, 80), false);  // the attach volume is broad: coupling from 20 m out
    EXPECT_EQ(p.next(), 1u);
    p.update(legs, at(0, 80), true);
    drive(p, legs, at(0, 80), at(0, 250));
    p.update(legs, at(0, 250), false);  // a scene far from the parking place: not parked
    EXPECT_EQ(p.next(), 1u);
    legs[3].shown = true;  // the crane's sliders come up
    p.update(legs, at(0, 250), false);
    EXPECT_EQ(p.next(), 2u);
}

TEST(HudObjectives, EachLegSaysWhatToDoInTheLevelsWords) {
    using game::Level;
    struct Case {
        Level level;
        std::vector<LegKind> kinds;
        std::vector<std::string> lines;
    };
    const std::string toll = "Pay at the toll plaza";
    const Case cases[] = {
        {Level::OilFilling,
         {LegKind::Pass, LegKind::Attach, LegKind::Toll, LegKind::Pass, LegKind::Park},
         {"Drive to the oil tanker", "Drive to the oil tanker", toll, "Park at the filling station",
          "Park at the filling station"}},
        // Parks twice: at the quay first; works the crane, then the container's controls.
        {Level::FishShip,
         {LegKind::Attach, LegKind::Park, LegKind::Control, LegKind::Control, LegKind::Pass,
          LegKind::Park, LegKind::Control},
         {"Drive to the trailer", "Park at the quay", "Crane the fish container onto the trailer",
          "Crane the fish container onto the trailer", "Park at the fish market",
          "Park at the fish market", "Tip the fish container and open its gates"}},
        // After the last stop the forklift drives: that is the machine's work.
        {Level::WarehouseForklift,
         {LegKind::Attach, LegKind::Park, LegKind::Pass, LegKind::Pass},
         {"Drive to the trailer", "Park at the warehouse", "Load the boxes with the forklift",
          "Load the boxes with the forklift"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::indexOf(c.level));
        std::vector<Leg> legs;
        for (LegKind kind : c.kinds) legs.push_back({.kind = kind});
        EXPECT_EQ(game::hud::objectives(legs, game::rulesOf(c.level)), c.lines);
    }
    // A row that names nothing still reads as a sentence.
    const std::vector<Leg> plain = {
        {.kind = LegKind::Attach}, {.kind = LegKind::Park}, {.kind = LegKind::Control}};
    EXPECT_EQ(game::hud::objectives(plain, game::rulesOf(-1)),
              (std::vector<std::string>{"Drive to the trailer", "Park at the parking place",
                                        "Work the machine's controls"}));
}

TEST(HudArrow, PointsInTheVehiclesFrameClockwiseFromAhead) {
    struct Case {
        float yaw;  // the vehicle's, degrees
        engine::Vec3 target;
        float degrees;
    };
    const Case cases[] = {
        {0, at(0, 50), 0},  {0, at(50, 0), 90},   {0, at(-50, 0), -90},  {0, at(50, 50), 45},
        {90, at(50, 0), 0}, {90, at(0, 50), -90}, {180, at(0, 50), 180}, {-90, at(0, -50), -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        const engine::Quat facing = engine::Quat::euler({0, c.yaw, 0});
        const float bearing = game::hud::bearingDegrees(at(0, 0), facing, c.target);
        EXPECT_NEAR(std::remainder(bearing - c.degrees, 360.0f), 0, 0.01f) << bearing;
        EXPECT_NEAR(std::remainder(game::hud::headingDegrees(facing) - c.yaw, 360.0f), 0, 0.01f);
    }
    // Up the hill or down, it points the same way.
    EXPECT_NEAR(game::hud::bearingDegrees(at(0, 0), {}, {50, 30, 0}), 90, 0.01f);
}

TEST(HudWords, SpeedDistanceAndCash) {
    using game::hud::distanceText, game::hud::shownMetres, game::hud::shownKmh;
    EXPECT_EQ(game::hud::speedText(shownKmh(41.6f)), "42 km/h");
    EXPECT_EQ(shownKmh(-12.2f), 12) << "backing up";
    EXPECT_EQ(distanceText(shownMetres(8.4f)), "8 m");
    EXPECT_EQ(shownMetres(99.6f), 100);
    EXPECT_EQ(shownMetres(354), 350);
    EXPECT_EQ(shownMetres(355), 360);
    EXPECT_EQ(shownMetres(-3), 0);
    EXPECT_EQ(game::hud::cashText(1250), "Cash 1250");
}

TEST(HudMap, NorthUpAroundTheVehicle) {
    const game::hud::MapFrame frame{at(100, 100), 400};
    EXPECT_EQ(frame.project(at(100, 100)), (engine::MapPoint{0.5f, 0.5f}));
    EXPECT_EQ(frame.project(at(200, 100)), (engine::MapPoint{0.75f, 0.5f})) << "east, right";
    EXPECT_EQ(frame.project(at(100, 200)), (engine::MapPoint{0.5f, 0.25f})) << "north, up";
    EXPECT_TRUE(frame.mayShow(at(100, 390), 10)) << "the corners reach further than the sides";
    EXPECT_FALSE(frame.mayShow(at(100, 500), 100));
}

TEST(HudMap, ARoadPlaneTurnedAndScaledWithItsObject) {
    // An avenue running north, 10 m wide and 100 long, on an object turned to run east.
    const auto corners = game::hud::planeCorners({.position = at(1000, 50),
                                                  .rotation = engine::Quat::euler({0, 90, 0}),
                                                  .scale = {2, 1, 2},
                                                  .center = {0, 0, 5},
                                                  .planeRotation = {},
                                                  .size = {10, 0, 100}});
    float west = 1e9f, east = -1e9f, south = 1e9f, north = -1e9f;
    for (const engine::Vec3& c : corners) {
        west = std::min(west, c.x), east = std::max(east, c.x);
        south = std::min(south, c.z), north = std::max(north, c.z);
    }
    EXPECT_NEAR(west, 1000 + 2 * (5 - 50), 1e-3f);
    EXPECT_NEAR(east, 1000 + 2 * (5 + 50), 1e-3f);
    EXPECT_NEAR(south, 50 - 10, 1e-3f);
    EXPECT_NEAR(north, 50 + 10, 1e-3f);
}

TEST(HudShows, EachPartShowsOnlyWhenTheMomentAllows) {
    using game::hud::Moment;
    using game::hud::Shows;
    struct Case {
        const char* what;
        Moment moment;
        Shows shows;
    };
    const Case cases[] = {
        {"driving to a place",
         {.driving = true, .placeAhead = true},
         {true, true, true, true, true}},
        {"driving, the route done", {.driving = true}, {true, true, true, false, true}},
        {"the engine to start", {.engineToStart = true}, {false, true, true, false, false}},
        {"at the crane's sliders", {.machineWork = true}, {false, true, true, false, false}},
        {"a closing scene", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(game::hud::shows(c.moment), c.shows) << c.what;
}

}  // namespace
