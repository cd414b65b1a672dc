// A level's route is scene data; what makes it lead nowhere must be a validation problem that
// says which level and which field.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "engine/io/scene_loader.hpp"
#include "game/level/route.hpp"

namespace {

// These tests write small scenes as JSON text, load them through engine::loadScene and check
// either the loaded objects or the text of the problems found. sceneWith splices two fragments,
// the list of routes and Level2's waypoints, into a scene that declares two levels, so a case can
// break one place while Level1 stays well formed. problemsOf turns such text into one string,
// which the failing cases search for the path, component and field at fault.
std::string sceneWith(const std::string& routes, const std::string& level2Waypoints) {
    return R"({ "levels": 2, "objects": [
      { "name": "Places", "children": [ { "name": "Trailer" } ] },
      { "name": "Routes", "components": [ { "type": "LevelRoutes", "routes": )" +
           routes + R"( } ],
        "children": [
          { "name": "Level1", "components": [ { "type": "Route", "waypoints": ["./A"] } ],
            "children": [ { "name": "A", "components": [
              { "type": "Waypoint", "stop": "attach", "at": "Places/Trailer" } ] } ] },
          { "name": "Level2", "components": [ { "type": "Route", "waypoints": )" +
           level2Waypoints + R"( } ],
            "children": [ { "name": "A", "components": [ { "type": "Waypoint" } ] } ] } ] } ] })";
}

// The load result is a temporary, so its scene is gone before the engine it was loaded into, and
// only text leaves the function.
std::string problemsOf(const std::string& text) {
    engine::Engine engine;
    return engine::describe(engine::loadScene(engine, text, "Routes", "routes.json").problems);
}

TEST(RouteTest, AWellFormedRouteLoadsAndNamesItsPlaces) {
    engine::Engine engine;
    auto loaded = engine::loadScene(
        engine, sceneWith(R"(["Routes/Level1", "Routes/Level2"])", R"(["./A"])"), "Routes", "r");
    // Everything below dereferences the scene, so a failed load has to end the test here and print
    // its problems.
    ASSERT_TRUE(loaded.scene) << engine::describe(loaded.problems);
    const auto* routes = loaded.scene->findFirst<game::LevelRoutes>();
    ASSERT_EQ(routes->routes.size(), 2u);
    const game::Waypoint& first = *routes->routes[0]->waypoints[0];
    // Level1's waypoint sets "at", so its place is that other object; Level2's has no "at", so its
    // place is the waypoint's own object.
    EXPECT_EQ(first.place().path(), "Places/Trailer");
    EXPECT_EQ(routes->routes[1]->waypoints[0]->place().path(), "Routes/Level2/A");
}

TEST(RouteTest, ARouteThatLeadsNowhereIsAProblemNamingTheLevelAndTheField) {
    struct Case {
        const char* what;
        std::string routes, level2Waypoints, expected;
    };
    // The scene declares 2 levels, so a list of one route is a problem of the list itself: the
    // expected text has a colon right after "routes", which an indexed entry would not match.
    // Entries count from 0, so the null and the missing "./B", each second in its list, are
    // reported as [1].
    const Case cases[] = {
        {"a level without a route", R"(["Routes/Level1"])", R"(["./A"])",
         "Routes: LevelRoutes.routes: "},
        {"a route entry left empty", R"(["Routes/Level1", null])", R"(["./A"])",
         "LevelRoutes.routes[1]"},
        {"a waypoint that is not there", R"(["Routes/Level1", "Routes/Level2"])",
         R"(["./A", "./B"])", "Routes/Level2: Route.waypoints[1]"},
        {"a route without waypoints", R"(["Routes/Level1", "Routes/Level2"])", "[]",
         "Routes/Level2: Route.waypoints"},
    };
    for (const Case& c : cases) {
        const std::string problems = problemsOf(sceneWith(c.routes, c.level2Waypoints));
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ":\n" << problems;
    }
}

TEST(RouteTest, AStopTheDriverDoesNotKnowOrASliderWithoutItsControlIsAProblem) {
    const std::string scene = R"({ "objects": [ { "name": "Route", "children": [
      { "name": "A", "components": [ { "type": "Waypoint", "stop": "Park" } ] },
      { "name": "B", "components": [ { "type": "Waypoint", "stop": "slider" } ] } ] } ] })";
    // Both mistakes sit in one scene, so a single load must report the two of them; stopping at
    // the first would fail the test.
    const std::string problems = problemsOf(scene);
    EXPECT_NE(problems.find("Route/A: Waypoint.stop: 'Park' is no stop"), std::string::npos)
        << problems;
    EXPECT_NE(problems.find("Route/B: Waypoint.at: a slider stop names its control"),
              std::string::npos)
        << problems;
}

TEST(RouteTest, StopKindsAreAClosedList) {
    for (const char* known : {"", "attach", "toll", "park", "slider", "press", "wait"})
        EXPECT_TRUE(game::isKnownStop(known)) << known;
    // The match is case-sensitive: "park" is in the list above, "Park" is not. The empty name
    // counts as known too.
    EXPECT_FALSE(game::isKnownStop("Park"));
}

}  // namespace
