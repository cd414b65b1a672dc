/*
 * Puts one set of masses and engine torque on the player's truck and on the trailer of each level
 * row marked `trailerOnTheStretches`. The trailers come from the manager's list, indexed by level.
 */
#include "game/scripting/speed_zone.hpp"

#include <string>

#include "engine/services/log.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/stage/scene_steps.hpp"
#include "game/state/levels.hpp"
#include "game/state/list_entry.hpp"

namespace game {

void setTruckLoad(GameManager& manager, const TruckLoad& load) {
    engine::SceneObject* truck = manager.playerVehicle();
    steps::setMass(truck, load.truckMass);
    for (const LevelRules& rules : kLevels) {
        if (!rules.trailerOnTheStretches) continue;
        engine::SceneObject* trailer =
            entryAt(manager.Trailer, indexOf(rules.level), "GameManager.Trailer",
                    [&manager](const std::string& m) { engine::logLine(manager.engine(), m); });
        steps::setMass(trailer, load.trailerMass);
    }
    // `setMass` accepts a null truck, but `find` is called on the object itself, so null is tested
    // here.
    if (auto* controller = truck ? truck->find<engine::VehicleController>() : nullptr)
        controller->engineTorque = load.engineTorque;
}

}  // namespace game
