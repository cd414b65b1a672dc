// A purchase is all or nothing. A child process buys truck after truck from one stored cash
// total; the parent kills it with SIGKILL at random moments, reopens the store and checks
// that the cash spent is exactly the price of the trucks owned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/services/stored_settings.hpp"
#include "game/frontend/garage_purchase.hpp"
#include "game/state/cash.hpp"
#include "game/state/stored_keys.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

constexpr std::int32_t kStartingCash = 1'000'000;
constexpr std::int32_t kPrice = 7;

// Trucks owned, counted from index 1 up to the first one not owned.
std::int32_t trucksOwned(const engine::StoredSettings& store) {
    std::int32_t n = 0;
    while (game::frontend::ownsVehicle(store, n + 1)) ++n;
    return n;
}

// Runs in the forked child: never returns into the test framework. It tells the parent once
// its first purchase is done, so that every kill lands while it is busy buying, however slow
// the disk.
[[noreturn]] void buyUntilKilled(const std::filesystem::path& file, int bought) {
    try {
        engine::StoredSettings store(file, [](std::string_view) {});
        bool told = false;
        for (std::int32_t next = trucksOwned(store) + 1;; ++next) {
            if (game::frontend::buyVehicle(store, next, kPrice) != game::frontend::Purchase::Bought)
                _exit(3);
            if (!told && write(bought, "!", 1) != 1) _exit(4);
            told = true;
        }
    } catch (...) {
        _exit(5);
    }
}

int killWhileBuying(const std::filesystem::path& file, std::chrono::microseconds delay) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        close(pipeEnds[0]);
        buyUntilKilled(file, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char bought = 0;
    if (read(pipeEnds[0], &bought, 1) != 1) bought = 0;
    close(pipeEnds[0]);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(GaragePurchase, AKilledGameHasPaidForExactlyTheTrucksItOwns) {
    tc_test::TempDir dir;
    const std::filesystem::path file = dir / "settings.db";
    engine::StoredSettings(file).setInt(game::keys::TotalCash, kStartingCash);
    std::mt19937 random(20261224u);
    std::uniform_int_distribution<int> delayMicros(0, 5000);

    std::int32_t ownedBefore = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int status = killWhileBuying(file, std::chrono::microseconds(delayMicros(random)));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the buyer stopped on its own, status " << status;
        const engine::StoredSettings reopened(file);
        const std::int32_t owned = trucksOwned(reopened);
        ASSERT_EQ(game::readCash(reopened), kStartingCash - owned * kPrice)
            << owned << " trucks owned";
        // Nothing owned past the first gap: the buyer never skips an index.
        ASSERT_FALSE(game::frontend::ownsVehicle(reopened, owned + 2));
        ASSERT_GT(owned, ownedBefore) << "the buyer told of a purchase that was lost";
        ownedBefore = owned;
    }
}

// The store itself: both values of one write land together in the file.
TEST(GaragePurchase, BuyingWritesTheCashAndTheTruckToTheFile) {
    tc_test::TempDir dir;
    const std::filesystem::path file = dir / "settings.db";
    {
        engine::StoredSettings store(file);
        store.setInt(game::keys::TotalCash, 1500);
        EXPECT_EQ(game::frontend::buyVehicle(store, 3, 1500), game::frontend::Purchase::Bought);
        EXPECT_EQ(game::frontend::buyVehicle(store, 3, 0), game::frontend::Purchase::AlreadyOwned);
        EXPECT_EQ(game::frontend::buyVehicle(store, 2, 1), game::frontend::Purchase::NotEnoughCash);
    }
    const engine::StoredSettings reopened(file);
    EXPECT_EQ(reopened.getInt(game::keys::TotalCash), 0);
    EXPECT_EQ(reopened.getInt("Vehicle3"), 1);
    EXPECT_FALSE(reopened.hasKey("Vehicle2"));
}

}  // namespace
