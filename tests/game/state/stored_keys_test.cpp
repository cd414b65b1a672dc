/*
 * Pins the strings under which progress is stored and the type each one is read as. The first
 * tests build keys from an index and compare them letter by letter. The later one goes the other
 * way, from a key to its type, and then fills a real settings store to see which entries are
 * reported as holding the wrong type.
 */
#include "game/state/stored_keys.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/stored_settings.hpp"
#include "tests/engine/services/temp_dir.hpp"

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
    // The sign stays in the key: dropping it would turn -1 into "UnlockLevel1" and touch a real
    // level's progress.
    EXPECT_EQ(game::keys::unlockLevelKey(-1), "UnlockLevel-1");
    EXPECT_NE(game::keys::unlockLevelKey(-1), game::keys::unlockLevelKey(1));
}

}  // namespace

namespace {

TEST(StoredKeys, EachKeyTheGameReadsHasOneTypeAndAStoredKeyOfTheOtherIsNamed) {
    using game::keys::KeyType;
    EXPECT_EQ(game::keys::typeTheGameReads("TotalCash"), KeyType::Int);
    EXPECT_EQ(game::keys::typeTheGameReads("UnlockLevel12"), KeyType::Int);
    EXPECT_EQ(game::keys::typeTheGameReads("Vehicle-1"), KeyType::Int);
    EXPECT_EQ(game::keys::typeTheGameReads("Muics"), KeyType::Float);
    // A prefix counts only with a whole number after it, and a minus sign is allowed: "Vehicle-1"
    // has a type, the bare prefix and "VehicleX" have none.
    EXPECT_EQ(game::keys::typeTheGameReads("UnlockLevel"), std::nullopt);
    EXPECT_EQ(game::keys::typeTheGameReads("VehicleX"), std::nullopt);

    tc_test::TempDir dir;
    // Declared after dir, so the store is destroyed first, while its directory's owner still
    // exists.
    engine::StoredSettings store(dir / "settings.db");
    store.setFloat("TotalCash", 5000);
    store.setInt("Muics", 1);
    store.setFloat("BestLap", 80);
    store.setInt("Vehicle0", 1);
    const std::vector<std::string> lines = game::keys::mistypedKeys(store);
    // TotalCash and Muics hold the wrong type. Vehicle0 matches, and BestLap is left out. Muics
    // comes first although TotalCash was stored before it, so the lines don't follow the order of
    // writing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "the stored key \"Muics\" holds an int, but the game reads it as a float: it "
              "counts as absent until the game writes it again");
}

}  // namespace
