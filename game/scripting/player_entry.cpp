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

namespace {
constexpr std::int32_t kForkliftLevel = 5;
constexpr std::int32_t kOwnerLevel = 7;
// Level index 8 parks on entry: its closing scene starts once, when the truck drives in.
constexpr std::int32_t kParksOnEntryLevel = 8;
}  // namespace

void Player::reactToEntry(engine::Component& other, std::int32_t level) {
    GameManager& manager = *GameManager::instance;
    const std::string& tag = other.object().tag;
    const TollPlaza plaza(manager);
    if (tag == "TollPlazaSpeedSlow") plaza.enterSlowDown();
    if (tag == "Water") startSequence(TouchWater(Volume(&other)), "TouchWater");
    if (tag == "SpeedInc") setTruckLoad(manager, kLightLoad);
    // Levels 0, 5 and 9, then level 8, each with its own roles; the others have none.
    if (const auto lane = tollLaneTagged(tag)) {
        if (const auto role = laneRole(level, lane->barrier)) {
            if (*role == LaneRole::Pay)
                startSequence(enterPayLane(Volume(&other), lane->barrier), "PayLane");
            else
                plaza.enterWrongLane(level, *lane);
        }
    }
    if (tag == "TrailerAttachPoint" && level == kForkliftLevel)
        startSequence(&Player::ForkliftHandOver);
    if (tag == "TrailerAttachPoint" && level == kOwnerLevel) startSequence(&Player::OwnerScene);
    if (tag == "LastPos" && level == kParksOnEntryLevel) startSequence(&Player::AnimalsLoaded);
}

}  // namespace game
