#include "game/state/stored_keys.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct KeyCase {
    std::int32_t index;
    std::string unlockLevel;
    std::string vehicle;
};

// The level list and the garage find progress by these exact strings: a zero-padded or
// signed index would make a completed level look locked.
TEST(StoredKeys, PrefixThenDecimalDigitsWithoutPaddingOrSeparator) {
    const KeyCase cases[] = {
        {0, "UnlockLevel0", "Vehicle0"},
        {3, "UnlockLevel3", "Vehicle3"},
        {9, "UnlockLevel9", "Vehicle9"},
        {10, "UnlockLevel10", "Vehicle10"},
        {12, "UnlockLevel12", "Vehicle12"},
        {INT32_MAX, "UnlockLevel2147483647", "Vehicle2147483647"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(game::keys::unlockLevelKey(c.index), c.unlockLevel) << c.index;
        EXPECT_EQ(game::keys::vehicleKey(c.index), c.vehicle) << c.index;
    }
}

TEST(StoredKeys, NegativeIndexNeverCollidesWithARealOne) {
    EXPECT_EQ(game::keys::unlockLevelKey(-1), "UnlockLevel-1");
    EXPECT_NE(game::keys::unlockLevelKey(-1), game::keys::unlockLevelKey(1));
}

}  // namespace
