// Leaving a volume: every test runs, in this order, on the one leaving collider, and the
// reaction waits for nothing.

#include <string>

#include "engine/core/scene_object.hpp"
#include "game/level/game_manager.hpp"
#include "game/scripting/player.hpp"
#include "game/scripting/scripted_view.hpp"
#include "game/scripting/speed_zone.hpp"
#include "game/scripting/toll_plaza.hpp"

namespace game {

void Player::reactToExit(engine::Component& other, std::int32_t level) {
    GameManager& manager = *GameManager::instance;
    const LevelRules& rules = rulesOf(level);
    const std::string& tag = other.object().tag;
    const TollPlaza plaza(manager);
    if (tag == "TollPlazaSpeedSlow") plaza.leaveSlowDown();
    if (const auto lane = tollLaneTagged(tag))
        if (const auto role = laneRole(rules.toll, lane->barrier)) plaza.leaveLane(*role, *lane);
    if (tag == "Lvl2CamDownTrue") view::setTargetHeight(manager, rules.openSkyHeight);
    if (tag == "SpeedDec") setTruckLoad(manager, kHeavyLoad);
}

}  // namespace game
