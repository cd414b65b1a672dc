// The level manager on the real gameplay scene, for what a scenario cannot show as well: the
// names the buttons and the scenario runner rely on, and a level or truck index the scene has
// no entry for.

#include "game/level/game_manager.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "engine/io/content_scenes.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/log.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/state/static_state.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TEST(GameManagerType, AnswersEveryButtonAndNamesEverySequence) {
    const engine::TypeInfo& type = engine::TypeRegistry::global().get<game::GameManager>();
    for (const char* op : {"StopPlayerEngine",
                           "StartPlayerEngine",
                           "Fail",
                           "Complete",
                           "Pause",
                           "Resume",
                           "HAP",
                           "Next",
                           "Restart",
                           "Home",
                           "InsPnlOK",
                           "EngineStartButton",
                           "ChngCntrolToButton",
                           "ChngCntrolToStering",
                           "ChngCntrolToGyro",
                           "MusicOn",
                           "MusicOff",
                           "Paytax",
                           "TruckStopSound2",
                           "Firstfastforwrdlvl6",
                           "Secndfastforwrdlvl6",
                           "Thirdfastforwrdlvl6"})
        EXPECT_NE(type.operation(op), nullptr) << op;
    for (const char* seq : {"FailWait", "PauseWait", "CompleteWait", "NextWait", "RestartWait",
                            "HomeWait", "EnigineBtnHlpr", "TruckSoundHlpr2"})
        EXPECT_NE(type.sequence(seq), nullptr) << seq;
    // The camera smoothing's start step must come first: it publishes what this one writes.
    EXPECT_LT(engine::TypeRegistry::global().find("SmoothCameraMove")->executionOrder,
              type.executionOrder);
}

class GamePlayScene : public ::testing::Test {
protected:
    void SetUp() override {
        game::StaticState::reset();
        platform.attach(engine);
        engine.provide<engine::VehiclePackage>(vehicles);
        engine::registerContentScenes(
            engine.scenes(), engine::findContentDir(std::string(TC_SOURCE_DIR) + "/content"));
    }
    void TearDown() override { game::StaticState::reset(); }

    std::vector<std::string> logged() {
        return {platform.log().lines().begin(), platform.log().lines().end()};
    }

    tc_test::TempDir dir;
    engine::StoredSettings store{dir / "settings.db", [](std::string_view) {}};
    engine::Platform platform{store};
    engine::VehiclePackage vehicles;
    engine::Engine engine;
};

// Nothing in the scene for level index 12 or truck 9: the level manager says which list,
// which index and how long the list is, and the level goes on without those entries.
TEST_F(GamePlayScene, ALevelOrTruckOutsideTheListsIsReportedAndNothingBreaks) {
    game::StaticState::LevelNo = 12;
    game::StaticState::_index = 9;
    engine.scenes().loadNow("GamePlay");
    engine.runFrames(3, 1.0 / 60);
    const auto lines = logged();
    for (const char* list : {"levels", "InsPanels", "Trailer", "TruckStartpos", "TrailerStartPos"})
        EXPECT_THAT(lines, Contains("GameManager." + std::string(list) +
                                    "[12]: outside the list, which holds 10 entries"));
    EXPECT_THAT(lines, Contains("GameManager.players[9]: outside the list, which holds 4 entries"));

    // Every operation that reaches the truck or the level's lists copes as well.
    game::GameManager& manager = *game::GameManager::instance;
    for (const char* op : {"InsPnlOK", "Pause", "HAP", "Paytax", "Fail", "StartPlayerEngine"})
        manager.call(op);
    engine.runFrames(400, 1.0 / 60);
    EXPECT_TRUE(manager.panels[0]->activeSelf());
}

TEST_F(GamePlayScene, ANegativeIndexIsOutsideTooAndCompletionStillPays) {
    game::StaticState::LevelNo = -1;
    engine.scenes().loadNow("GamePlay");
    engine.runFrames(1, 1.0 / 60);
    EXPECT_THAT(logged(),
                Contains("GameManager.levels[-1]: outside the list, which holds 10 entries"));
    game::GameManager::instance->Complete();
    EXPECT_EQ(store.getInt("TotalCash"), 500);
    EXPECT_FALSE(store.hasKey("UnlockLevel1"));
}

}  // namespace
