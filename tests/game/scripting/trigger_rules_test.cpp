// The rules of the trigger scripts that read better in C++ than as a story: the toll lane
// table and the glide into the attach pose.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/type_registry.hpp"
#include "game/scripting/player.hpp"
#include "game/scripting/toll_plaza.hpp"
#include "game/scripting/trailer_coupling.hpp"
#include "game/state/levels.hpp"

namespace {

using game::LaneRole;
using game::TollDirection;

TEST(TollLanes, EachTagHasItsBarrierAndEachDirectionItsRoles) {
    struct Case {
        const char* tag;
        int barrier;
        std::optional<LaneRole> outOfTown;
        std::optional<LaneRole> home;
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
        EXPECT_EQ(game::laneRole(TollDirection::OutOfTown, c.barrier), c.outOfTown);
        EXPECT_EQ(game::laneRole(TollDirection::Home, c.barrier), c.home);
        EXPECT_EQ(game::laneRole(TollDirection::None, c.barrier), std::nullopt);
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

// A row names its scenes as the truck's sequences are registered; a misspelt one would make
// the level's attach or parking do nothing.
TEST(LevelScenes, EverySceneARowNamesIsASequenceOfThePlayersTruck) {
    const engine::TypeInfo& player = engine::TypeRegistry::global().get<game::Player>();
    for (const game::LevelRules& rules : game::kLevels) {
        SCOPED_TRACE(game::indexOf(rules.level));
        for (const std::string_view scene : {rules.couplingScene, rules.closingScene})
            if (!scene.empty()) {
                EXPECT_NE(player.sequence(scene), nullptr) << scene;
            }
    }
}

}  // namespace
