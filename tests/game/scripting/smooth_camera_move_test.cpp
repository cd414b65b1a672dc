/*
 * Checks the easing arithmetic as plain functions first, then the camera component that applies
 * it, run through whole engine frames. The stage tests call open(), which builds and loads a small
 * scene and runs one zero-length frame; after that each engine.frame(dt) advances the smoothing by
 * dt seconds and the test reads the result. Two things decide whether the camera object glides:
 * the level number in StaticState and the SmoothCam flag on the player. StaticState outlives a
 * single test, so the fixture resets it on both sides of each one.
 */
#include "game/scripting/smooth_camera_move.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/services/log.hpp"
#include "engine/vehicle/vehicle_camera.hpp"
#include "game/level/game_manager.hpp"
#include "game/scripting/player.hpp"
#include "game/state/static_state.hpp"

namespace {

using engine::Quat;
using engine::Vec3;
using game::easeToward;

// Expected is current + (target - current) * rate * dt, with the product rate * dt held to at most
// 1.
struct EaseCase {
    float current, target, rate, dt, expected;
};

TEST(Easing, MovesTheClampedFractionOfTheWayAndNeverPastTheTarget) {
    // First row: 3 x 0.1 gives a fraction of 0.3, and 4 - 0.3 x 3 = 3.1. Fractions in this table
    // stay below 1; the long-frame test takes the clamped ones.
    const EaseCase cases[] = {
        {4, 1, 3, 0.1f, 3.1f},      // 30 % of the way
        {6, 2.8f, 3, 0.1f, 5.04f},  // the same fraction for the distance
        {1, 5, 2, 0.25f, 3},        // half way up
        {4, 1, 3, 0, 4},            // no time, no move
        {2, 2, 3, 0.1f, 2},         // already there
        {4, 1, 0, 0.5f, 4},         // a rate of 0 holds still
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(easeToward(c.current, c.target, c.rate, c.dt), c.expected, 1e-5f)
            << c.current << " -> " << c.target << " at " << c.rate << " x " << c.dt;
}

// Compared exactly on purpose. In float, 100 + (0.1 - 100) loses the low digits of 0.1, so a full
// step has to yield the target itself and not the sum. Here 2 x 0.5 is exactly 1, the smallest
// product that must land.
TEST(Easing, AVeryLongFrameLandsExactlyOnTheTarget) {
    // Bit for bit: the camera settles instead of hovering a rounding error away.
    EXPECT_EQ(easeToward(100, 0.1f, 2, 0.5f), 0.1f);
    // The product is 8, far past 1; unclamped it would shoot below the target.
    EXPECT_EQ(easeToward(7, 2.8f, 2, 4), 2.8f);
    EXPECT_EQ(easeToward(-3.3f, 1e6f, 50, 1), 1e6f);
}

// With a speed of 1.7 the time constant is 1/1.7 s, so the product is 1 up to rounding. Position
// and rotation must both arrive exactly.
TEST(Easing, TheViewpointGlideLandsOnTheViewpointOnceDtReachesItsTimeConstant) {
    const game::Pose from{{0, 0, 0}, Quat::identity()};
    const game::Pose to{{10, 4, -2}, Quat::euler({15, -60, 0})};
    const game::Pose there = game::glideToward(from, to, 1.7f, 1.0f / 1.7f);
    EXPECT_EQ(there.position, to.position);
    EXPECT_EQ(there.rotation, to.rotation);

    // A fraction of 0.17: x goes from 0 to 1.7 of 10, and the rotation is nearer the target than
    // at the start but still short of it.
    const game::Pose part = game::glideToward(from, to, 1.7f, 0.1f);
    EXPECT_NEAR(part.position.x, 1.7f, 1e-5f);
    EXPECT_GT(engine::angleBetween(part.rotation, to.rotation), 1.0f);
    EXPECT_LT(engine::angleBetween(part.rotation, to.rotation),
              engine::angleBetween(from.rotation, to.rotation));
}

// A bare gameplay stage: the camera smoothing on MyCam, a level manager whose VehicleCam
// carries (or not) a vehicle camera, and a truck with the player component.
class SmoothCameraStage : public ::testing::Test {
protected:
    // May be called more than once in a test, since the engine stays the same; the counter gives
    // each stage a scene name of its own. Without a vehicle camera the VehicleCam object still
    // exists and the manager still points at it, but it carries no such component.
    void open(bool withVehicleCamera, bool withManager = true) {
        const std::string name = "Stage" + std::to_string(++stages_);
        engine.scenes().registerScene(name, [=](engine::Engine& e, const std::string& n) {
            auto s = std::make_unique<engine::Scene>(e, n);
            engine::SceneObject& view = s->createObject("CamView");
            view.setPose({10, 6, 20}, Quat::euler({15, -60, 0}));
            engine::SceneObject& rig = s->createObject("VehicleCam");
            if (withVehicleCamera) rig.addComponent<engine::VehicleCamera>();
            if (withManager)
                s->createObject("GameManager").addComponent<game::GameManager>().VehicleCam = &rig;
            s->createObject("Truck").addComponent<game::Player>();
            auto& smooth = s->createObject("MyCam").addComponent<game::SmoothCameraMove>();
            // Height eases from 4 to 1 and distance from 6 to 2.8 at rate 3, the same numbers as
            // the first two rows of the easing table.
            smooth.gaterhight = 4;
            smooth.GievnValueHight = 1;
            smooth.gaterDistance = 6;
            smooth.GivenValueDistance = 2.8f;
            smooth.speed = 3;
            // Indexed by level number: level 0 has an empty entry, level 1 has the view, and level
            // 2 is already past the end.
            smooth.target = {nullptr, &view};
            return s;
        });
        engine.scenes().loadNow(name);
        // A frame of no time: the start steps run, nothing eases yet.
        engine.frame(0);
    }
    game::SmoothCameraMove& smooth() { return *game::SmoothCameraMove::instance; }
    // Looks in the active scene, so after a second open() it answers for the newer stage.
    engine::VehicleCamera* camera() {
        return engine.activeScene()->findPath("VehicleCam")->find<engine::VehicleCamera>();
    }
    engine::SceneObject& myCam() { return *engine.activeScene()->findPath("MyCam"); }

    void SetUp() override {
        game::StaticState::reset();
        engine.provide<engine::Log>(log);  // the level manager's complaints about the bare stage
    }
    void TearDown() override { game::StaticState::reset(); }

    // Declared before the engine that is handed it, so it is destroyed after the engine.
    engine::Log log;
    engine::Engine engine;
    int stages_ = 0;
};

TEST_F(SmoothCameraStage, WritesTheEasedHeightAndDistanceIntoTheVehicleCameraEveryFrame) {
    open(true);
    engine.frame(0.1);
    EXPECT_NEAR(smooth().gaterhight, 3.1f, 1e-5f);
    EXPECT_NEAR(smooth().gaterDistance, 5.04f, 1e-5f);
    EXPECT_EQ(camera()->followHeight, smooth().gaterhight);
    EXPECT_EQ(camera()->followDistance, smooth().gaterDistance);

    // What anything else writes on the camera is overwritten on the next frame.
    camera()->followHeight = 9;
    // 3 x 1 is clamped to 1, so both values land on their targets and can be compared exactly.
    engine.frame(1);
    EXPECT_EQ(camera()->followHeight, 1.0f);
    EXPECT_EQ(camera()->followDistance, 2.8f);
}

TEST_F(SmoothCameraStage, WithoutAVehicleCameraOrALevelManagerTheEasedValuesStandStill) {
    open(false);
    engine.frame(0.1);
    EXPECT_EQ(smooth().gaterhight, 4);
    EXPECT_EQ(smooth().gaterDistance, 6);

    // A second stage on the same engine, this time with the vehicle camera present but no manager
    // to lead to it.
    open(true, false);
    engine.frame(0.1);
    EXPECT_EQ(smooth().gaterhight, 4);
}

TEST_F(SmoothCameraStage, GlidesToTheLevelsViewpointOnlyWhileSmoothCamIsSetAndTheLevelHasOne) {
    open(true);
    const Vec3 start = myCam().position();
    // Level 1 does have a viewpoint, so the clear flag alone must hold the camera still.
    game::StaticState::LevelNo = 1;
    engine.frame(1);
    EXPECT_EQ(myCam().position(), start) << "SmoothCam is clear";

    game::Player::instance->SmoothCam = true;
    struct Level {
        int levelNo;
        bool glides;
    };
    // An empty entry, one index past the end and one before the beginning: each must leave the
    // camera where it is.
    for (const Level l : {Level{0, false}, Level{2, false}, Level{-1, false}}) {
        game::StaticState::LevelNo = l.levelNo;
        engine.frame(1);
        EXPECT_EQ(myCam().position(), start) << "level " << l.levelNo << " has no viewpoint";
    }

    game::StaticState::LevelNo = 1;
    engine.frame(0.1);
    const Vec3 partway = myCam().position();
    EXPECT_NE(partway, start);
    engine.frame(1);
    EXPECT_EQ(myCam().position(), Vec3(10, 6, 20));

    // Cleared again, the camera stays where the glide left it.
    game::Player::instance->SmoothCam = false;
    // Moved off the viewpoint by hand, because a glide still running would otherwise not show: the
    // camera already stands at its goal.
    myCam().setPosition({1, 1, 1});
    engine.frame(1);
    EXPECT_EQ(myCam().position(), Vec3(1, 1, 1));
}

}  // namespace
