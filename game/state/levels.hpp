#pragma once
// The levels: one name per level index and one row of rules per level. What makes a level
// special lives in its row here, and the scripts, the level manager and the machines read the
// row of the current level (`LevelNo`) instead of testing level numbers.
//
// Level numbers stay 0-based indexes into the per-level lists of the scene; the level the
// player sees as level 6 is `Level::TimberForklift`, index 5.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class Level : std::int32_t {
    OilFilling,         // a man fills the tanker from its cap
    OilPipe,            // the tanker is filled through a pipe
    WarehouseForklift,  // a forklift loads two boxes onto the trailer
    HarbourCrane,       // the crane lifts the trailer's container body onto a ship
    FishShip,           // a ship brings a fish container; the crane sets it on the trailer
                        // and the player tips it out at the market
    TimberForklift,     // a forklift loads two logs; the level ends with it, not with a parking
    CraneSiteLogs,      // the crane at the building site sets down two logs
    AnimalsOut,         // the farm owner's scene loads animals, which walk out at the end
    AnimalsIn,          // animals are carried into the trailer; it parks as it drives in
    AnimalsPen,         // animals are carried into a pen
};

inline constexpr std::size_t kLevelCount = 10;

constexpr std::int32_t indexOf(Level level) {
    return static_cast<std::int32_t>(level);
}

// Entries of the level manager's AllPlayerLastPointPos.
struct ParkingPoses {
    int truck;
    int trailer;
};

struct CameraTargets {
    float distance;
    float height;
};

// What the attached step shows and sets once the trailer counts as coupled.
struct AttachedStep {
    bool showsFirstRing;  // RingLvl5 instead of the level's arrows
    std::optional<CameraTargets> targets;
};

// When the truck reaching a "LastPos" volume starts the closing scene.
enum class ParksOn { Stay, Entry, Never };

// Which way the level drives through the toll plazas: out of town it pays in the "Go" lanes,
// home in the "Come" lanes; in the other levels the lanes do nothing.
enum class TollDirection { None, OutOfTown, Home };

// The arrow the level manager shows at the start, before the trailer's arrows.
enum class FirstArrow { None, FirstArrowLvl6, Lvl8FirstArrow };

enum class ForkliftTask { None, TwoBoxes, TwoLogs };
enum class CraneTask { None, TrailerBodyToShip, FishContainerToTrailer, TwoLogs };

struct LevelRules {
    Level level{};
    // The sequence of the player's truck that entering the attach volume starts; it couples
    // the trailer itself, so the level has no attached step. Empty: none.
    std::string_view couplingScene{};
    std::optional<AttachedStep> attached{};
    ParksOn parksOn = ParksOn::Never;
    // The sequence of the player's truck that the "LastPos" volume starts.
    std::string_view closingScene{};
    std::optional<ParkingPoses> parkingPoses{};
    // Level index 4's first ring, where the ship comes in (wherever its volume is met).
    std::optional<ParkingPoses> firstRingPoses{};
    TollDirection toll = TollDirection::None;
    FirstArrow firstArrow = FirstArrow::None;
    // The follow height after leaving the bridge ("Lvl2CamDownTrue").
    float openSkyHeight = 1.6f;
    // Its trailer drives through the light and heavy stretches ("SpeedInc", "SpeedDec").
    bool trailerOnTheStretches = false;
    ForkliftTask forklift = ForkliftTask::None;
    CraneTask crane = CraneTask::None;
    // A crane started in this level turns its top twice as fast, with its own hook travel.
    bool fastCrane = false;
    // The words of the HUD's objective line, as the level's mission text names things: what
    // the trailer is, where the level ends, where it parks on the way (the fish level meets
    // its ship), and what the player does at the level's machine each time the route reaches
    // it ("Load the boxes ..."). Empty: the plain word, "trailer" or "parking place".
    std::string_view trailerName{};
    std::string_view lastPlaceName{};
    std::string_view meetingPlaceName{};
    std::array<std::string_view, 2> machineWork{};
};

// The row of each level, in level index order.
extern const std::array<LevelRules, kLevelCount> kLevels;

// The row of a level index; an index outside the table has the rules of a plain level (an
// attached step that shows the arrows, nothing else).
const LevelRules& rulesOf(std::int32_t levelIndex);
inline const LevelRules& rulesOf(Level level) {
    return rulesOf(indexOf(level));
}
// The level whose forklift or crane task this is, if one has it.
std::optional<Level> levelWith(ForkliftTask task);
std::optional<Level> levelWith(CraneTask task);

}  // namespace game
