#include "game/scripting/parking.hpp"

#include "engine/core/engine.hpp"
#include "engine/services/log.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/stage/published_by_name.hpp"
#include "game/stage/scene_steps.hpp"

namespace game {

using namespace steps;

namespace {
constexpr std::int32_t kForkliftLevel = 5;
constexpr std::int32_t kFirstRingLevel = 4;
constexpr int kFirstRingLastTruckPose = 10;

engine::SceneObject* lastPoint(const GameManager& m, int index) {
    return entryOf(m, m.AllPlayerLastPointPos, index, "GameManager.AllPlayerLastPointPos");
}

// The crane is a machine, a folder above the level scripts: its markers are reached by name.
void showCraneBox(const engine::Component& caller, std::string_view box) {
    if (publishedByName(caller, "TowerCraneControl"))
        show(publishedObjectField(caller, "TowerCraneControl", box));
    else
        engine::logLine(caller.engine(), "Player: no tower crane has started; " + std::string(box) +
                                             " stays hidden");
}
}  // namespace

std::optional<ParkingPoses> parkingPosesFor(std::int32_t level) {
    if (level < 0 || level > 9 || level == kForkliftLevel) return std::nullopt;
    // Level index 4 has its first ring's poses (8, 9) before its last place's.
    const int truck = level == kFirstRingLevel ? kFirstRingLastTruckPose : 2 * level;
    return ParkingPoses{truck, truck + 1};
}

engine::SceneObject* animal(const GameManager& m, int index) {
    return entryOf(m, m.Lvl8WalkAnimals, index, "GameManager.Lvl8WalkAnimals");
}

engine::SceneObject* trailerOf(const GameManager& m, int index) {
    return entryOf(m, m.Trailer, index, "GameManager.Trailer");
}

void musicOff(GameManager& m) {
    level::Platform::setAudioOn(m.GamePlayMusic, false);
}

void moveToPoses(GameManager& m, const ParkingPoses& poses, int trailerIndex) {
    placeAt(m.playerVehicle(), lastPoint(m, poses.truck));
    placeAt(trailerOf(m, trailerIndex), lastPoint(m, poses.trailer));
}

void freezeTruckAndTrailer(GameManager& m, int trailerIndex) {
    setKinematic(m.playerVehicle(), true);
    setKinematic(trailerOf(m, trailerIndex), true);
}

void park(GameManager& m, std::int32_t level) {
    if (const auto poses = parkingPosesFor(level)) moveToPoses(m, *poses, level);
    freezeTruckAndTrailer(m, level);
    hide(entryOf(m, m.ParkingRing, level, "GameManager.ParkingRing"));
}

void showCranePickBox(const engine::Component& caller) {
    showCraneBox(caller, "PickBox");
}
void showCraneDropBox(const engine::Component& caller) {
    showCraneBox(caller, "DropBox");
}

}  // namespace game
