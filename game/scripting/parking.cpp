/*
 * Puts the truck and a level's trailer into their final places for a scene, and shows the tower
 * crane's hand-over boxes. park runs the whole step, while the ship scene calls moveToPoses alone
 * and then freezes just the truck. Objects come from the level manager's lists by index, but the
 * crane's boxes come from whatever is published as TowerCraneControl.
 */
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
engine::SceneObject* lastPoint(const GameManager& m, int index) {
    return entryOf(m, m.AllPlayerLastPointPos, index, "GameManager.AllPlayerLastPointPos");
}

// The crane is a machine, a folder above the level scripts: its markers are reached by name.
void showCraneBox(const engine::Component& caller, std::string_view box) {
    // Without a started crane the box is skipped and logged, and the calling scene carries on.
    if (publishedByName(caller, "TowerCraneControl"))
        show(publishedObjectField(caller, "TowerCraneControl", box));
    else
        engine::logLine(caller.engine(), "Player: no tower crane has started; " + std::string(box) +
                                             " stays hidden");
}
}  // namespace

engine::SceneObject* animal(const GameManager& m, int index) {
    return entryOf(m, m.Lvl8WalkAnimals, index, "GameManager.Lvl8WalkAnimals");
}

engine::SceneObject* trailerOf(const GameManager& m, Level level) {
    return entryOf(m, m.Trailer, indexOf(level), "GameManager.Trailer");
}

void musicOff(GameManager& m) {
    level::Platform::setAudioOn(m.GamePlayMusic, false);
}

// Both pose numbers index the one shared point list, whereas the trailer itself is picked by level
// index.
void moveToPoses(GameManager& m, const ParkingPoses& poses, Level level) {
    placeAt(m.playerVehicle(), lastPoint(m, poses.truck));
    placeAt(trailerOf(m, level), lastPoint(m, poses.trailer));
}

void freezeTruckAndTrailer(GameManager& m, Level level) {
    setKinematic(m.playerVehicle(), true);
    setKinematic(trailerOf(m, level), true);
}

void park(GameManager& m, Level level) {
    // A level whose row has no parking poses is frozen where it stopped.
    if (const auto poses = rulesOf(level).parkingPoses) moveToPoses(m, *poses, level);
    freezeTruckAndTrailer(m, level);
    hide(entryOf(m, m.ParkingRing, indexOf(level), "GameManager.ParkingRing"));
}

void showCranePickBox(const engine::Component& caller) {
    showCraneBox(caller, "PickBox");
}
void showCraneDropBox(const engine::Component& caller) {
    showCraneBox(caller, "DropBox");
}

}  // namespace game
