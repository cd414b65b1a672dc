// The campaign driver against the real gameplay scene: the same seed and frame rate give the
// same table and state hash; a level that does not complete says where and why.

#include <gtest/gtest.h>

#include <sstream>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "driver/campaign.hpp"
#include "driver/level_driver.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/state/static_state.hpp"

namespace {

struct Game {
    app::TemporaryDirectory folder;
    std::unique_ptr<app::GameHost> host;
    Game() {
        game::StaticState::reset();
        app::GameHostOptions options;
        options.storeFile = folder.path() / "settings.db";
        host = std::make_unique<app::GameHost>(options);
        host->store().setFloat("Muics", 1.0f);
    }
};

driver::CampaignResult playLevel(int level, double budget, int framesPerSecond = 50) {
    Game game;
    driver::CampaignOptions options;
    options.firstLevel = options.lastLevel = level;
    options.levelBudgetSeconds = budget;
    options.framesPerSecond = framesPerSecond;
    std::ostringstream progress;
    return driver::playCampaign(game.host->engine(), game.host->store(), options, progress);
}

TEST(Campaign, TheSameLevelPlayedTwiceEndsInTheSameState) {
    const driver::CampaignResult first = playLevel(1, 60);
    const driver::CampaignResult second = playLevel(1, 60);
    ASSERT_EQ(first.rows.size(), 1u);
    ASSERT_EQ(second.rows.size(), 1u);
    EXPECT_EQ(first.rows[0].result, second.rows[0].result);
    EXPECT_EQ(first.rows[0].gameSeconds, second.rows[0].gameSeconds);
    EXPECT_EQ(first.rows[0].detail, second.rows[0].detail);
    EXPECT_EQ(first.stateHash, second.stateHash);
}

// Real physics, real inputs: a toll plaza and an oil closing scene (level 1), the warehouse
// forklift that backs its boxes to the trailer (level 3), the animals loaded at the farm
// (level 9).
TEST(Campaign, TheDriverCompletesLevelsOfEveryKindThroughThePlayersInputs) {
    for (int level : {1, 3, 9}) {
        const driver::CampaignResult result = playLevel(level, 400);
        ASSERT_EQ(result.rows.size(), 1u);
        EXPECT_EQ(result.rows[0].result, driver::LevelResult::Completed)
            << "level " << level << ": " << result.rows[0].detail;
        EXPECT_EQ(result.rows[0].cashAfter, 500) << "level " << level;
        EXPECT_TRUE(result.allCompleted());
    }
}

// At 30 frames a second two physics steps share a frame: leaving the attach volume the
// controls flicker once more, far from the next stop, and must not count as arriving there.
TEST(Campaign, LevelFiveCompletesAtThirtyFramesASecond) {
    const driver::CampaignResult result = playLevel(5, 400, 30);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0].result, driver::LevelResult::Completed) << result.rows[0].detail;
}

TEST(Campaign, ALevelNotCompletedInTimeSaysWhereTheTruckStoodAndWhatCameNext) {
    const driver::CampaignResult result = playLevel(2, 8);
    ASSERT_EQ(result.rows.size(), 1u);
    const driver::LevelRow& row = result.rows[0];
    EXPECT_EQ(row.result, driver::LevelResult::Stuck);
    EXPECT_FALSE(result.allCompleted());
    for (const char* part : {"not completed within 8 s", "with Trucks/Truck0 at (",
                             "next waypoint Routes/Level2/", "while driving to"})
        EXPECT_NE(row.detail.find(part), std::string::npos) << part << " in: " << row.detail;
    std::ostringstream table;
    driver::printTable(result, table);
    EXPECT_NE(table.str().find("    2  stuck"), std::string::npos) << table.str();
    EXPECT_NE(table.str().find("state hash "), std::string::npos);
}

TEST(Campaign, ATruckOnItsRoofIsReportedAsTurnedOver) {
    Game game;
    engine::Engine& e = game.host->engine();
    e.scenes().load("GamePlay");
    driver::LevelDriver level(e, 0, 120);
    for (int i = 0; i < 50 * 5 && level.doing().rfind("driving", 0) != 0; ++i) {
        e.frame(0.02);
        level.afterFrame();
    }
    ASSERT_EQ(level.doing().rfind("driving", 0), 0u) << level.doing();
    engine::SceneObject& truck = engine::VehiclePackage::of(e).currentController()->object();
    truck.setPose(truck.position() + engine::Vec3{0, 2, 0}, engine::Quat::euler({0, 0, 180}));
    for (int i = 0; i < 50 * 5 && !level.finished(); ++i) {
        e.frame(0.02);
        level.afterFrame();
    }
    EXPECT_EQ(level.result(), driver::LevelResult::TurnedOver) << level.detail();
    EXPECT_NE(level.detail().find("turned over"), std::string::npos) << level.detail();
}

}  // namespace
