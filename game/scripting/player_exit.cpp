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

namespace {
constexpr float kOpenSkyHeight = 1.6f;
// Level index 7 drives on under the bridge with the higher view it has from its owner scene.
constexpr std::int32_t kHighViewLevel = 7;
constexpr float kHighViewHeight = 2.2f;
}  // namespace

void Player::reactToExit(engine::Component& other, std::int32_t level) {
    GameManager& manager = *GameManager::instance;
    const std::string& tag = other.object().tag;
    const TollPlaza plaza(manager);
    if (tag == "TollPlazaSpeedSlow") plaza.leaveSlowDown();
    // Levels 0, 5 and 9, then level 8, each with its own roles; the others have none.
    if (const auto lane = tollLaneTagged(tag))
        if (const auto role = laneRole(level, lane->barrier)) plaza.leaveLane(*role, *lane);
    if (tag == "Lvl2CamDownTrue") {
        view::setTargetHeight(manager, kOpenSkyHeight);
        if (level == kHighViewLevel) view::setTargetHeight(manager, kHighViewHeight);
    }
    if (tag == "SpeedDec") setTruckLoad(manager, kHeavyLoad);
}

}  // namespace game
