// The rules of the trigger scripts that read better in C++ than as a story: the toll lane
// table, the glide into the attach pose, what each level's attached step does, and where
// each level parks.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/scripting/parking.hpp"
#include "game/scripting/toll_plaza.hpp"
#include "game/scripting/trailer_coupling.hpp"

namespace {

using game::LaneRole;

TEST(TollLanes, EachTagHasItsBarrierAndEachLevelItsRoles) {
    struct Case {
        const char* tag;
        int barrier;
        std::optional<LaneRole> goingOut;  // levels 0, 5, 9
        std::optional<LaneRole> level8;
    };
    const Case cases[] = {
        {"TollPlazaGateGo1", 0, LaneRole::Pay, LaneRole::Wrong},
        {"TollPlazaGateGo2", 1, LaneRole::Pay, LaneRole::Wrong},
        {"TollPlazaGateCome1", 2, LaneRole::Wrong, LaneRole::Pay},
        {"TollPlazaGateCome2", 3, LaneRole::Wrong, LaneRole::Pay},
        {"2ndTollPlazaGateGo1", 4, LaneRole::Pay, LaneRole::Wrong},
        {"2ndTollPlazaGateGo2", 5, LaneRole::Pay, LaneRole::Wrong},
        {"2ndTollPlazaGateCome1", 6, LaneRole::Wrong, LaneRole::Pay},
        {"2ndTollPlazaGateCome2", 7, LaneRole::Wrong, LaneRole::Pay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto lane = game::tollLaneTagged(c.tag);
        ASSERT_TRUE(lane.has_value());
        EXPECT_EQ(lane->barrier, c.barrier);
        for (const int level : {0, 5, 9}) EXPECT_EQ(game::laneRole(level, c.barrier), c.goingOut);
        EXPECT_EQ(game::laneRole(8, c.barrier), c.level8);
        for (const int level : {-1, 1, 2, 3, 4, 6, 7, 10})
            EXPECT_EQ(game::laneRole(level, c.barrier), std::nullopt) << "level " << level;
    }
    EXPECT_EQ(game::barrierBool(6), "TollPlazaGate2");
    // Tags are compared letter for letter.
    EXPECT_FALSE(game::tollLaneTagged("tollPlazaGateGo1").has_value());
    EXPECT_FALSE(game::tollLaneTagged("TollPlazaSpeedSlow").has_value());
}

TEST(AttachGlide, OneStepMovesSevenTenthsOfDtOfTheWayAndNeverOvershoots) {
    const game::Pose truck{{0, 0, 0}, engine::Quat{}};
    const game::Pose attach{{10, 0, 20}, engine::Quat::euler({0, 90, 0})};
    const game::Pose one = game::attachGlide(truck, attach, 0.02f);
    EXPECT_NEAR(one.position.x, 10 * 0.014f, 1e-5f);
    EXPECT_NEAR(one.position.z, 20 * 0.014f, 1e-5f);
    // Held for many steps it approaches from one side only, with a time constant of 1/0.7 s.
    game::Pose p = truck;
    for (int step = 0; step < 71; ++step) {  // about 1.4 s
        p = game::attachGlide(p, attach, 0.02f);
        ASSERT_LE(p.position.z, attach.position.z);
    }
    EXPECT_NEAR(p.position.z / attach.position.z, 1 - std::exp(-1.0f), 0.01f);
    EXPECT_LT(std::abs(engine::dot(p.rotation, attach.rotation)), 1.0f) << "still turning";
    // A step of at least 1/0.7 s lands on the pose.
    const game::Pose landed = game::attachGlide(truck, attach, 1.5f);
    EXPECT_EQ(landed.position.z, attach.position.z);
}

TEST(AttachedStep, MarkersAndCameraTargetsByLevel) {
    EXPECT_FALSE(game::attachedStepFor(5).has_value());
    EXPECT_FALSE(game::attachedStepFor(7).has_value());
    for (const int level : {0, 1, 2, 3}) {
        const auto step = game::attachedStepFor(level);
        ASSERT_TRUE(step.has_value());
        EXPECT_FALSE(step->showsFirstRing);
        EXPECT_FALSE(step->targets.has_value());
    }
    EXPECT_TRUE(game::attachedStepFor(4)->showsFirstRing);
    EXPECT_FLOAT_EQ(game::attachedStepFor(6)->targets->distance, 6.3f);
    for (const int level : {8, 9}) {
        EXPECT_FLOAT_EQ(game::attachedStepFor(level)->targets->distance, 6.7f);
        EXPECT_FLOAT_EQ(game::attachedStepFor(level)->targets->height, 2.2f);
    }
}

TEST(ParkingPoses, EachLevelParksAtItsPairOfPoses) {
    const int trucks[] = {0, 2, 4, 6, 10, -1, 12, 14, 16, 18};
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        const auto poses = game::parkingPosesFor(level);
        if (trucks[level] < 0) {
            EXPECT_FALSE(poses.has_value()) << "level index 5 ends with its forklift";
            continue;
        }
        ASSERT_TRUE(poses.has_value());
        EXPECT_EQ(poses->truck, trucks[level]);
        EXPECT_EQ(poses->trailer, trucks[level] + 1);
    }
    EXPECT_FALSE(game::parkingPosesFor(10).has_value());
    EXPECT_EQ(game::kFirstRingPoses.truck, 8);
}

}  // namespace
