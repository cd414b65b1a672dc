// A game that is killed keeps every value it was told was saved. A child process counts in a
// loop, telling the parent each value once setInt has returned; the parent kills it with
// SIGKILL at random moments and checks the file after each kill.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/stored_settings.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

constexpr const char* kCounter = "TotalCash";

// Runs in the forked child: never returns into the test framework.
[[noreturn]] void countUntilKilled(const std::filesystem::path& file, int acknowledgements) {
    try {
        engine::StoredSettings store(file, [](std::string_view) {});
        for (std::int32_t next = store.getInt(kCounter) + 1;; ++next) {
            if (!store.setInt(kCounter, next)) _exit(3);
            if (write(acknowledgements, &next, sizeof next) != sizeof next) _exit(4);
        }
    } catch (...) {
        _exit(5);
    }
}

// The last value the child acknowledged before it died, or `before` when it acknowledged none.
std::int32_t lastAcknowledged(int acknowledgements, std::int32_t before) {
    std::int32_t value = 0;
    std::int32_t last = before;
    while (read(acknowledgements, &value, sizeof value) == sizeof value) last = value;
    return last;
}

std::string integrityVerdict(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string verdict = "could not run the check";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return verdict;
}

struct Round {
    std::int32_t acknowledged;
    int status;
};

// Half the rounds kill the child at a random moment from its start, so that some kills land
// while it opens (or, in the first round, creates) the file; the other half wait for its first
// acknowledged write, so that every one of them kills a child busy writing, however slow the
// machine.
enum class KillFrom { Start, FirstWrite };

Round killChild(const std::filesystem::path& file, KillFrom from, std::chrono::microseconds delay,
                std::int32_t before) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        close(pipeEnds[0]);
        countUntilKilled(file, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    std::int32_t acknowledged = before;
    if (from == KillFrom::FirstWrite) {
        std::int32_t first = 0;
        if (read(pipeEnds[0], &first, sizeof first) == sizeof first) acknowledged = first;
    }
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    acknowledged = lastAcknowledged(pipeEnds[0], acknowledged);
    close(pipeEnds[0]);
    return {acknowledged, status};
}

TEST(StoredSettingsKill, EveryAcknowledgedValueSurvivesSigkill) {
    tc_test::TempDir dir;
    const std::filesystem::path file = dir / "settings.db";
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMicros(0, 20000);

    std::int32_t stored = 0;
    int roundsWithWrites = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const KillFrom from = round % 2 == 0 ? KillFrom::Start : KillFrom::FirstWrite;
        const Round result =
            killChild(file, from, std::chrono::microseconds(delayMicros(random)), stored);
        ASSERT_TRUE(WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGKILL)
            << "the child stopped on its own, status " << result.status;
        if (result.acknowledged > stored) ++roundsWithWrites;

        ASSERT_EQ(integrityVerdict(file), "ok");
        std::vector<std::string> messages;
        const engine::StoredSettings reopened(
            file, [&](std::string_view m) { messages.emplace_back(m); });
        EXPECT_TRUE(messages.empty()) << messages.front();
        const std::int32_t now = reopened.getInt(kCounter);
        // At most one write can have been committed without being acknowledged.
        ASSERT_GE(now, result.acknowledged);
        ASSERT_LE(now, result.acknowledged + 1);
        stored = now;
    }
    EXPECT_GE(roundsWithWrites, 20);
}

}  // namespace
