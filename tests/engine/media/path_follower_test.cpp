#include <gtest/gtest.h>

#include <vector>

#include "engine/media/path_follower.hpp"
#include "tests/engine/media/media_fixture.hpp"

namespace {

using engine::Vec3;

// A cow walking an L-shaped path into a trailer: 4 m along +x, then 3 m along +z.
class PathFollowerTest : public mediatest::MediaTest {
protected:
    PathFollowerTest() : cow(make("Cow")), walker(cow.addComponent<engine::PathFollower>()) {
        walker.setEnabled(false);  // waits until the scene script enables it
        walker.speed = 2;
        walker.waypoints = {&point("P0", {4, 0, 0}), &point("P1", {4, 0, 3})};
    }
    engine::SceneObject& point(const char* name, Vec3 at) {
        auto& p = make(name);
        p.setPosition(at);
        return p;
    }
    static void expectNear(Vec3 got, Vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.z, want.z, 1e-3f);
    }

    engine::SceneObject& cow;
    engine::PathFollower& walker;
};

TEST_F(PathFollowerTest, StandsStillUntilEnabledThenWalksAtItsSpeedFacingTheWay) {
    run(1.0);
    expectNear(cow.position(), {0, 0, 0});

    walker.setEnabled(true);
    run(1.0);
    expectNear(cow.position(), {2, 0, 0});
    expectNear(cow.rotation().rotate({0, 0, 1}), {1, 0, 0});  // facing +x

    run(1.5);  // 4 m reached after 2 s, then 1 m along +z
    expectNear(cow.position(), {4, 0, 1});
    expectNear(cow.rotation().rotate({0, 0, 1}), {0, 0, 1});
}

TEST_F(PathFollowerTest, StopsAtTheLastWaypoint) {
    walker.setEnabled(true);
    run(10.0);
    expectNear(cow.position(), {4, 0, 3});
    EXPECT_TRUE(walker.finished());
    EXPECT_EQ(walker.nextWaypoint(), 2u);
}

TEST_F(PathFollowerTest, OneLongFrameCarriesTheWalkerRoundTheCornerExactly) {
    walker.setEnabled(true);
    run(0.02);  // the start step
    engine.frame(2.5);
    expectNear(cow.position(), {4, 0, 1 + 0.04f});  // the first frame walked 0.04 m
}

TEST_F(PathFollowerTest, ALoopingPathGoesRoundAgain) {
    walker.loop = true;
    walker.waypoints.push_back(&point("Home", {0, 0, 0}));
    walker.setEnabled(true);
    run(6.0);  // the whole round is 4 + 3 + 5 = 12 m: back home after 6 s
    expectNear(cow.position(), {0, 0, 0});
    run(1.0);
    expectNear(cow.position(), {2, 0, 0});
    EXPECT_FALSE(walker.finished());
}

TEST_F(PathFollowerTest, HeldGameTimeHoldsTheWalk) {
    walker.setEnabled(true);
    engine.time().timeScale = 0;
    run(2.0);
    expectNear(cow.position(), {0, 0, 0});
}

}  // namespace
