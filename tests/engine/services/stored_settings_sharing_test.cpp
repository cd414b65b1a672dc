// Stores that outlive one process: two games adding to one store, a write-ahead log left
// behind by a killed game and damaged afterwards, and writes the file refused during a run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/stored_settings.hpp"
#include "tests/engine/services/file_size_limit.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

using engine::StoredSettings;
using tc_test::TempDir;
using ::testing::HasSubstr;

bool addToCash(StoredSettings& store, std::int32_t amount) {
    return store.update([amount](const StoredSettings& now) {
        return std::vector<engine::StoredEntry>{{"TotalCash", now.getInt("TotalCash") + amount}};
    });
}

// Runs `work` in a child process that leaves without closing anything, as a killed game
// would; returns its exit status.
template <typename Work>
int inChild(Work work) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        int status = 1;
        try {
            status = work() ? 0 : 2;
        } catch (...) {
            status = 3;
        }
        _exit(status);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StoredSettingsSharing, TwoGamesAddingToOneStoreBothCount) {
    TempDir dir;
    const auto file = dir / "settings.db";
    StoredSettings(file).setInt("TotalCash", 5000);
    auto game = [&] {
        StoredSettings store(file, [](std::string_view) {});
        for (int i = 0; i < 100; ++i)
            if (!addToCash(store, 5)) return false;
        return true;
    };
    const pid_t first = fork();
    if (first == 0) _exit(game() ? 0 : 2);
    EXPECT_EQ(inChild(game), 0);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(StoredSettings(file).getInt("TotalCash"), 6000);
}

TEST(StoredSettingsSharing, AValueSetFromOutsideDuringAGameIsAddedToNotOverwritten) {
    TempDir dir;
    const auto file = dir / "settings.db";
    StoredSettings game(file);
    addToCash(game, 500);
    StoredSettings(file).setInt("TotalCash", 100000);  // the settings command, meanwhile
    EXPECT_TRUE(addToCash(game, 500));
    EXPECT_EQ(game.getInt("TotalCash"), 100500);
    EXPECT_EQ(StoredSettings(file).getInt("TotalCash"), 100500);
}

// A game killed after counting on by 100 leaves its last changes in the write-ahead log.
void leaveALog(const std::filesystem::path& file) {
    ASSERT_EQ(inChild([&] {
                  // Never closed: the child leaves as a killed game would.
                  auto* store = new StoredSettings(file, [](std::string_view) {});
                  for (std::int32_t i = 1; i <= 100; ++i)
                      if (!store->setInt("Counter", store->getInt("Counter") + 1)) return false;
                  return true;
              }),
              0);
    ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 50'000u);
}

TEST(StoredSettingsSharing, ADamagedLogGoesAsideWithItsFileAndIsReported) {
    TempDir dir;
    const auto file = dir / "settings.db";
    const std::string wal = file.string() + "-wal";

    leaveALog(file);
    EXPECT_EQ(StoredSettings(file).getInt("Counter"), 100);  // a sound log: nothing lost

    leaveALog(file);  // the last change cut short, as when a game dies while writing it
    std::filesystem::resize_file(wal, std::filesystem::file_size(wal) - 100);
    {
        const StoredSettings store(file);
        EXPECT_FALSE(store.damagedFileMovedTo().has_value());
        EXPECT_EQ(store.getInt("Counter"), 199);
    }

    leaveALog(file);
    std::string log = tc_test::readFile(wal);
    log[log.size() / 2] ^= 0x01;
    tc_test::writeFile(wal, log);
    const std::string database = tc_test::readFile(file);
    std::vector<std::string> heard;
    const StoredSettings store(file, [&](std::string_view m) { heard.emplace_back(m); });
    ASSERT_TRUE(store.damagedFileMovedTo().has_value());
    EXPECT_EQ(tc_test::readFile(*store.damagedFileMovedTo()), database);
    EXPECT_EQ(tc_test::readFile(store.damagedFileMovedTo()->string() + "-wal"), log);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_THAT(heard[0], HasSubstr("log of recent changes is damaged"));
    EXPECT_FALSE(store.hasKey("Counter"));
}

TEST(StoredSettingsSharing, WhatTheFileRefusedIsWrittenAgainAtQuitAndSaidLostIfItStillFails) {
    TempDir dir;
    const auto file = dir / "settings.db";
    std::vector<std::string> heard;
    StoredSettings store(file, [&](std::string_view m) { heard.emplace_back(m); });
    store.setInt("TotalCash", 500);
    EXPECT_FALSE(store.hasUnsaved());
    {
        const tc_test::FileSizeLimit full(std::filesystem::file_size(file.string() + "-wal"));
        EXPECT_FALSE(addToCash(store, 1000));
        EXPECT_EQ(store.getInt("TotalCash"), 1500);
        EXPECT_TRUE(store.hasUnsaved());
        EXPECT_FALSE(store.saveUnsaved());
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_THAT(heard[1], HasSubstr("\"TotalCash\""));
        EXPECT_THAT(heard[1], HasSubstr("before quitting"));
        EXPECT_THAT(heard[1], HasSubstr("lost"));
    }
    EXPECT_TRUE(store.saveUnsaved());
    EXPECT_FALSE(store.hasUnsaved());
    EXPECT_EQ(StoredSettings(file).getInt("TotalCash"), 1500);
}

}  // namespace
