/*
 * Checks that adding cash stops at the ends of the 32-bit range instead of wrapping, first on bare
 * numbers and then through a settings store. There addCash reads the stored total, adds to it,
 * writes the sum back and returns it.
 */
#include "game/state/cash.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/services/stored_settings.hpp"
#include "game/state/stored_keys.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

struct SumCase {
    std::int32_t a, b, sum;
};

TEST(Cash, SaturatingAddHoldsAtBothEndsOfThe32BitRange) {
    // The second row reaches the limit exactly and the third would pass it by one. The last mixes
    // both extremes and needs no clamping.
    const SumCase cases[] = {
        {0, 500, 500},
        {INT32_MAX - 500, 500, INT32_MAX},
        {INT32_MAX - 499, 500, INT32_MAX},
        {INT32_MAX, 1000, INT32_MAX},
        {INT32_MIN + 10, -100, INT32_MIN},
        {-1000, 1000, 0},
        {INT32_MAX, INT32_MIN, -1},
    };
    for (const SumCase& c : cases)
        EXPECT_EQ(game::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

class CashStore : public ::testing::Test {
protected:
    // Declared before the store, so the store is destroyed first.
    tc_test::TempDir dir;
    engine::StoredSettings store{dir / "settings.db", [](std::string_view) {}};
};

TEST_F(CashStore, AbsentCashCountsAsZeroAndEveryAddIsWrittenBack) {
    EXPECT_EQ(game::addCash(store, game::kLevelReward), 500);
    EXPECT_EQ(game::addCash(store, game::kLevelReward), 1000);
    EXPECT_EQ(store.getInt(game::keys::TotalCash), 1000);
}

TEST_F(CashStore, ARewardNearTheTopStopsAtTheLargestAmount) {
    store.setInt(game::keys::TotalCash, INT32_MAX - 200);
    EXPECT_EQ(game::addCash(store, game::kRewardedAdReward), INT32_MAX);
    EXPECT_EQ(game::addCash(store, game::kLevelReward), INT32_MAX);
    EXPECT_EQ(store.getInt(game::keys::TotalCash), INT32_MAX);
}

}  // namespace
