// What must hold across the rows of the level table, whatever a designer puts in a row: each
// level ends one way, a coupling scene replaces the attached step, no two levels share a
// parking pose or a machine task.

#include "game/state/levels.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using game::kLevels;
using game::LevelRules;

std::string nameOf(const LevelRules& rules) {
    return "level index " + std::to_string(game::indexOf(rules.level));
}

// Lookup by index must give the row itself, hence the comparison of addresses.
TEST(LevelTable, RowsStandInLevelIndexOrder) {
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        EXPECT_EQ(game::indexOf(kLevels[i].level), static_cast<std::int32_t>(i));
        EXPECT_EQ(&game::rulesOf(static_cast<std::int32_t>(i)), &kLevels[i]);
    }
}

// Three fields must agree: what the level parks on, its closing scene and its parking poses. A row
// that never parks needs a forklift task to end with, while a row that parks may have one as well.
TEST(LevelTable, EachLevelEndsEitherWithAClosingSceneAtItsParkingPosesOrWithItsForklift) {
    for (const LevelRules& rules : kLevels) {
        SCOPED_TRACE(nameOf(rules));
        const bool parks = rules.parksOn != game::ParksOn::Never;
        EXPECT_EQ(parks, !rules.closingScene.empty());
        EXPECT_EQ(parks, rules.parkingPoses.has_value());
        if (!parks) {
            EXPECT_NE(rules.forklift, game::ForkliftTask::None);
        }
    }
}

TEST(LevelTable, ALevelWithACouplingSceneHasNoAttachedStep) {
    for (const LevelRules& rules : kLevels) {
        SCOPED_TRACE(nameOf(rules));
        // Exactly one of the two is present: a row with neither fails just like a row with both.
        EXPECT_NE(rules.couplingScene.empty(), !rules.attached.has_value());
        // The first ring the attached step shows is the ring whose poses the row holds.
        const bool showsRing = rules.attached && rules.attached->showsFirstRing;
        // Holds both ways. A row with a coupling scene has no attached step, so it may not hold
        // first-ring poses either.
        EXPECT_EQ(showsRing, rules.firstRingPoses.has_value());
    }
}

TEST(LevelTable, NoTwoLevelsShareAParkingPoseAndTheTrailerStandsBehindTheTruck) {
    // Collects pose indices over all rows, parking and first-ring poses alike. A truck at pose 4
    // takes 4 and 5, so another row with its truck at 5 fails, though the two truck indices
    // differ.
    std::set<int> used;
    for (const LevelRules& rules : kLevels) {
        SCOPED_TRACE(nameOf(rules));
        for (const auto& poses : {rules.parkingPoses, rules.firstRingPoses}) {
            if (!poses) continue;
            EXPECT_EQ(poses->trailer, poses->truck + 1);
            EXPECT_TRUE(used.insert(poses->truck).second) << "pose " << poses->truck;
            EXPECT_TRUE(used.insert(poses->trailer).second) << "pose " << poses->trailer;
        }
    }
}

TEST(LevelTable, EachMachineTaskBelongsToOneLevel) {
    for (const auto task : {game::ForkliftTask::TwoBoxes, game::ForkliftTask::TwoLogs}) {
        const auto level = game::levelWith(task);
        ASSERT_TRUE(level.has_value());
        // Counted by hand, since levelWith answers with a single level and would not reveal a
        // second row with the same task.
        int levels = 0;
        for (const LevelRules& rules : kLevels) levels += rules.forklift == task ? 1 : 0;
        EXPECT_EQ(levels, 1);
        EXPECT_EQ(game::rulesOf(*level).forklift, task);
    }
    // The tasks are listed here by name, so a new crane task is checked only once it is added to
    // this list; the same goes for the forklift list above.
    for (const auto task : {game::CraneTask::TrailerBodyToShip,
                            game::CraneTask::FishContainerToTrailer, game::CraneTask::TwoLogs}) {
        const auto level = game::levelWith(task);
        ASSERT_TRUE(level.has_value());
        int levels = 0;
        for (const LevelRules& rules : kLevels) levels += rules.crane == task ? 1 : 0;
        EXPECT_EQ(levels, 1);
        EXPECT_EQ(game::rulesOf(*level).crane, task);
    }
}

// Takes the index just before the table, the one just past it and one far out. Each must give
// usable rules: an attached step without ring or targets, no parking, no toll and no machine work.
TEST(LevelTable, AnIndexOutsideTheTableIsAPlainLevel) {
    for (const std::int32_t index : {-1, static_cast<std::int32_t>(kLevels.size()), 1000}) {
        SCOPED_TRACE(index);
        const LevelRules& rules = game::rulesOf(index);
        // Stops the test here if the step is absent, because the next two lines dereference it.
        ASSERT_TRUE(rules.attached.has_value());
        EXPECT_FALSE(rules.attached->showsFirstRing);
        EXPECT_FALSE(rules.attached->targets.has_value());
        EXPECT_TRUE(rules.couplingScene.empty());
        EXPECT_EQ(rules.parksOn, game::ParksOn::Never);
        EXPECT_FALSE(rules.parkingPoses.has_value());
        EXPECT_EQ(rules.toll, game::TollDirection::None);
        EXPECT_EQ(rules.forklift, game::ForkliftTask::None);
        EXPECT_EQ(rules.crane, game::CraneTask::None);
        EXPECT_FALSE(rules.fastCrane);
    }
}

// The HUD's objective line reads these: "Drive to the oil tanker", "Park at the ...", and the
// machine's work where the level has one.
TEST(LevelTable, EachLevelNamesItsTrailerItsLastPlaceAndTheWorkAtItsMachine) {
    for (const LevelRules& rules : kLevels) {
        SCOPED_TRACE(nameOf(rules));
        EXPECT_FALSE(rules.trailerName.empty());
        EXPECT_FALSE(rules.lastPlaceName.empty());
        const bool machine =
            rules.forklift != game::ForkliftTask::None || rules.crane != game::CraneTask::None;
        // The first work text is filled exactly when the row has a forklift or a crane task; text
        // without a machine fails as well.
        EXPECT_EQ(!rules.machineWork[0].empty(), machine);
    }
}

}  // namespace
