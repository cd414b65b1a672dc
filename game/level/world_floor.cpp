/*
 * On each physics step the component tests up to three objects against lowestGround, and the first
 * one found below it ends the level through GameManager::Fail. fellOut_ is set by that failure and
 * not cleared here, so later steps return at once.
 */
#include "game/level/world_floor.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/text.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/state/list_entry.hpp"
#include "game/state/static_state.hpp"

namespace game {

// A null or inactive object does not count as fallen, so an absent or hidden vehicle cannot fail
// the level. The comparison is strict: with the default of -20, a body at exactly -20 passes.
bool WorldFloor::belowFloor(const engine::SceneObject* object) const {
    return object && object->activeInHierarchy() && object->position().y < lowestGround;
}

void WorldFloor::fixedUpdate() {
    GameManager* manager = GameManager::instance.get();
    if (fellOut_ || !manager) return;
    // The third slot starts null and stays so while no vehicle is being driven. The order matters
    // only for the log: if several objects have fallen, the earliest in the array is named.
    const engine::SceneObject* watched[3] = {entryOrNull(manager->players, StaticState::_index),
                                             entryOrNull(manager->Trailer, StaticState::LevelNo)};
    if (const engine::VehiclePackage* package = engine::VehiclePackage::find(engine()))
        if (const engine::VehicleController* driven = package->currentController())
            watched[2] = &driven->object();
    for (const engine::SceneObject* object : watched)
        if (belowFloor(object)) return failLevel(*object);
}

void WorldFloor::failLevel(const engine::SceneObject& fallen) {
    fellOut_ = true;
    const engine::Vec3 p = fallen.position();
    // Whole metres across the ground: where a designer should look for the hole.
    const std::string where =
        engine::formatted(" below %.0f m at x %.0f, z %.0f", static_cast<double>(lowestGround),
                          static_cast<double>(p.x), static_cast<double>(p.z));
    level::Platform(*this).logError("WorldFloor: " + fallen.path() + " fell out of the city" +
                                    where + "; the level fails");
    if (GameManager* manager = GameManager::instance.get()) manager->Fail();
}

}  // namespace game

TC_COMPONENT(game::WorldFloor, "WorldFloor") {
    type.field("lowestGround", &game::WorldFloor::lowestGround);
}
