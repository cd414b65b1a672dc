// Entering a volume: the tests run in this order on the one entered collider. A volume
// carries one tag, so at most one reaction matches; those that wait run as sequences of
// their own.

#include <string>

#include "engine/core/scene_object.hpp"
#include "game/level/game_manager.hpp"
#include "game/scripting/player.hpp"
#include "game/scripting/speed_zone.hpp"
#include "game/scripting/toll_plaza.hpp"

namespace game {

void Player::reactToEntry(engine::Component& other, std::int32_t level) {
    GameManager& manager = *GameManager::instance;
    const LevelRules& rules = rulesOf(level);
    const std::string& tag = other.object().tag;
    const TollPlaza plaza(manager);
    if (tag == "TollPlazaSpeedSlow") plaza.enterSlowDown();
    if (tag == "Water") startSequence(TouchWater(Volume(&other)), "TouchWater");
    if (tag == "SpeedInc") setTruckLoad(manager, kLightLoad);
    // The lanes' roles follow the level's direction through the plazas; most levels have none.
    if (const auto lane = tollLaneTagged(tag)) {
        if (const auto role = laneRole(rules.toll, lane->barrier)) {
            if (*role == LaneRole::Pay)
                startSequence(enterPayLane(Volume(&other), lane->barrier), "PayLane");
            else
                plaza.enterWrongLane(rules.toll, *lane);
        }
    }
    if (tag == "TrailerAttachPoint" && !rules.couplingScene.empty())
        startSequence(rules.couplingScene);
    // A level that parks on entry starts its closing scene once, when the truck drives in.
    if (tag == "LastPos" && rules.parksOn == ParksOn::Entry) startSequence(rules.closingScene);
}

}  // namespace game
