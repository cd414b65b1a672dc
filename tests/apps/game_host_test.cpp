// What every run's host does with the store around the game: it says once which stored keys
// have the wrong type, and it tells a quit that could not save from one that could.

#include "apps/truckcity/game_host.hpp"

#include <gtest/gtest.h>

#include "engine/services/log.hpp"
#include "game/state/cash.hpp"
#include "tests/engine/services/file_size_limit.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

app::GameHostOptions quietHost(const std::filesystem::path& store) {
    app::GameHostOptions options;
    options.storeFile = store;
    options.storeMessages = [](std::string_view) {};
    options.registerScenes = [](engine::Engine&) {};
    return options;
}

TEST(GameHost, SaysOnceAtStartWhichStoredKeysHaveTheWrongType) {
    tc_test::TempDir dir;
    engine::StoredSettings(dir / "settings.db").setFloat("TotalCash", 5000);
    app::GameHost host(quietHost(dir / "settings.db"));
    const auto said = host.engine().service<engine::Log>().matching("\"TotalCash\" holds a float");
    EXPECT_EQ(said.size(), 1u);
}

TEST(GameHost, AQuitWithProgressTheStoreStillRefusesFails) {
    tc_test::TempDir dir;
    app::GameHost host(quietHost(dir / "settings.db"));
    game::addCash(host.store(), 500);
    {
        const tc_test::FileSizeLimit full(std::filesystem::file_size(dir / "settings.db-wal"));
        EXPECT_EQ(game::addCash(host.store(), 1000), 1500);
        EXPECT_FALSE(host.saveBeforeQuit());
    }
    EXPECT_TRUE(host.saveBeforeQuit());
    EXPECT_EQ(engine::StoredSettings(dir / "settings.db").getInt("TotalCash"), 1500);
}

}  // namespace
