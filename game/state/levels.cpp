/*
 * Holds the rule table of the levels and the lookups on it. `rulesOf` goes from a level index to
 * its row, and `levelWith` goes the other way, from a forklift or crane task to the first level
 * that has it. Both take a row's position in the table as its level index, so the rows must stay
 * in the order of the `Level` enum. The table is constant, so the references handed out stay
 * valid.
 */
#include "game/state/levels.hpp"

#include <cstddef>

namespace game {

namespace {
// An attached step that leaves the camera targets alone; that differs from an empty `attached`,
// which means the level has no such step.
constexpr AttachedStep kShowArrows{.showsFirstRing = false, .targets = std::nullopt};
// Only the distance varies between levels: `kFarView(6.3f)` sets distance 6.3 and height 2.2.
constexpr AttachedStep kFarView(float distance) {
    return {.showsFirstRing = false, .targets = CameraTargets{distance, 2.2f}};
}
// The trailer's entry directly follows the truck's: `posesFrom(10)` is truck 10 and trailer 11.
constexpr ParkingPoses posesFrom(int truck) {
    return {truck, truck + 1};
}
}  // namespace

// A field left out of a row keeps its default from `LevelRules`, so a row names only what differs.
// The parking pairs together use entries 0 to 19 once each: the fish level takes two pairs, 8 and
// 9 for its first ring and 10 and 11 for its last place, and the timber level takes none. The two
// rows with a `couplingScene` leave `attached` empty, because that sequence couples the trailer
// itself.
const std::array<LevelRules, kLevelCount> kLevels{{
    {.level = Level::OilFilling,
     .attached = kShowArrows,
     .parksOn = ParksOn::Stay,
     .closingScene = "ParkOilFilling",
     .parkingPoses = posesFrom(0),
     .toll = TollDirection::OutOfTown,
     .trailerOnTheStretches = true,
     .trailerName = "oil tanker",
     .lastPlaceName = "filling station"},
    {.level = Level::OilPipe,
     .attached = kShowArrows,
     .parksOn = ParksOn::Stay,
     .closingScene = "ParkOilPipe",
     .parkingPoses = posesFrom(2),
     .trailerName = "tanker",
     .lastPlaceName = "depot"},
    {.level = Level::WarehouseForklift,
     .attached = kShowArrows,
     .parksOn = ParksOn::Stay,
     .closingScene = "ParkForklift",
     .parkingPoses = posesFrom(4),
     .forklift = ForkliftTask::TwoBoxes,
     .trailerName = "trailer",
     .lastPlaceName = "warehouse",
     .machineWork = {"Load the boxes with the forklift"}},
    {.level = Level::HarbourCrane,
     .attached = kShowArrows,
     .parksOn = ParksOn::Stay,
     .closingScene = "ParkCraneShip",
     .parkingPoses = posesFrom(6),
     .crane = CraneTask::TrailerBodyToShip,
     .trailerName = "container trailer",
     .lastPlaceName = "harbour crane",
     .machineWork = {"Crane the container onto the ship"}},
    // the first ring's poses come before the last place's.
    {.level = Level::FishShip,
     .attached = AttachedStep{.showsFirstRing = true, .targets = std::nullopt},
     .parksOn = ParksOn::Stay,
     .closingScene = "ParkFishContainer",
     .parkingPoses = posesFrom(10),
     .firstRingPoses = posesFrom(8),
     .crane = CraneTask::FishContainerToTrailer,
     .trailerName = "trailer",
     .lastPlaceName = "fish market",
     .meetingPlaceName = "quay",
     .machineWork = {"Crane the fish container onto the trailer",
                     "Tip the fish container and open its gates"}},
    {.level = Level::TimberForklift,
     .couplingScene = "ForkliftHandOver",
     .toll = TollDirection::OutOfTown,
     .firstArrow = FirstArrow::FirstArrowLvl6,
     .forklift = ForkliftTask::TwoLogs,
     .fastCrane = true,
     .trailerName = "trailer at the timber yard",
     .lastPlaceName = "timber yard",
     .machineWork = {"Load the logs with the forklift"}},
    {.level = Level::CraneSiteLogs,
     .attached = kFarView(6.3f),
     .parksOn = ParksOn::Stay,
     .closingScene = "ParkCraneSite",
     .parkingPoses = posesFrom(12),
     .trailerOnTheStretches = true,
     .crane = CraneTask::TwoLogs,
     .trailerName = "log trailer",
     .lastPlaceName = "building site",
     .machineWork = {"Set the logs down with the tower crane"}},
    // it drives on under the bridge with the higher view of its owner scene.
    {.level = Level::AnimalsOut,
     .couplingScene = "OwnerScene",
     .parksOn = ParksOn::Stay,
     .closingScene = "AnimalsLeave",
     .parkingPoses = posesFrom(14),
     .firstArrow = FirstArrow::Lvl8FirstArrow,
     .openSkyHeight = 2.2f,
     .trailerName = "animal trailer",
     .lastPlaceName = "owner's farm"},
    {.level = Level::AnimalsIn,
     .attached = kFarView(6.7f),
     .parksOn = ParksOn::Entry,
     .closingScene = "AnimalsLoaded",
     .parkingPoses = posesFrom(16),
     .toll = TollDirection::Home,
     .trailerOnTheStretches = true,
     .trailerName = "animal trailer",
     .lastPlaceName = "farm"},
    {.level = Level::AnimalsPen,
     .attached = kFarView(6.7f),
     .parksOn = ParksOn::Stay,
     .closingScene = "AnimalsCollected",
     .parkingPoses = posesFrom(18),
     .toll = TollDirection::OutOfTown,
     .trailerName = "animal trailer",
     .lastPlaceName = "animal pen"},
}};

const LevelRules& rulesOf(std::int32_t levelIndex) {
    // Its `level` says nothing: it stands for every index outside the table.
    static constexpr LevelRules kPlainLevel{.attached = kShowArrows};
    // Index 9 is the last row; -1 and 10 both get the plain one, so callers need no range check of
    // their own.
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= kLevels.size())
        return kPlainLevel;
    return kLevels[static_cast<std::size_t>(levelIndex)];
}

namespace {
// Returns the level of the first row that `has` accepts. The level comes from the row's position,
// not from its `level` field, and a later match is not looked at.
template <class Has>
std::optional<Level> firstLevelWhere(Has has) {
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        if (has(kLevels[i])) return static_cast<Level>(i);
    return std::nullopt;
}
}  // namespace

// `TwoLogs` gives `TimberForklift`, index 5. `None` is compared like any other task, so it gives
// the first row without a forklift, `OilFilling`, and not an empty result.
std::optional<Level> levelWith(ForkliftTask task) {
    return firstLevelWhere([task](const LevelRules& r) { return r.forklift == task; });
}

// `CraneTask::TwoLogs` is a separate value from the forklift's and gives `CraneSiteLogs`, index 6.
std::optional<Level> levelWith(CraneTask task) {
    return firstLevelWhere([task](const LevelRules& r) { return r.crane == task; });
}

}  // namespace game
