#pragma once
// The toll plazas: up to two of four lanes each. The level manager's `TollPlazagates` holds
// the eight barriers, entries 0-3 of the first plaza and 4-7 of the second; barrier k of
// either plaza answers to the animator boolean "TollPlazaGate0".."TollPlazaGate3" (true
// raises it). Which lanes are paid and which are the wrong side depends on the direction a
// level drives through the plazas (its row's `toll`): out of town it pays in the "Go" lanes,
// home in the "Come" lanes, and in a level with no direction the lanes do nothing.
//
// The plaza keeps no state of its own: the barrier booleans, the pay panel and the warning,
// a lane's collider and whether the truck is frozen are all of it.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/timed_sequence.hpp"
#include "engine/core/weak_ref.hpp"
#include "game/state/levels.hpp"

namespace engine {
class Component;
}

namespace game {

class GameManager;

enum class LaneRole { Pay, Wrong };

struct TollLane {
    std::string_view tag;
    int barrier;  // entry of TollPlazagates
};

// In the order the trigger scripts test them.
inline constexpr std::array<TollLane, 8> kTollLanes{{
    {"TollPlazaGateGo1", 0},
    {"TollPlazaGateGo2", 1},
    {"TollPlazaGateCome1", 2},
    {"TollPlazaGateCome2", 3},
    {"2ndTollPlazaGateGo1", 4},
    {"2ndTollPlazaGateGo2", 5},
    {"2ndTollPlazaGateCome1", 6},
    {"2ndTollPlazaGateCome2", 7},
}};

// The lane of a tag, if it is one.
std::optional<TollLane> tollLaneTagged(std::string_view tag);
// The role of a lane for a direction through the plazas; none without a direction.
std::optional<LaneRole> laneRole(TollDirection direction, int barrier);
// "TollPlazaGate0".."TollPlazaGate3", the boolean of barrier entry `barrier`.
std::string_view barrierBool(int barrier);

// The barriers as the trigger scripts set them, on the level manager's `TollPlazagates`.
class TollPlaza {
public:
    explicit TollPlaza(GameManager& manager) : manager_(manager) {}

    void setBarrier(int barrier, bool raised) const;
    // All four barriers of the plaza that `barrier` belongs to.
    void lowerPlazaOf(int barrier) const;
    // `barrier` up, the other three of its plaza down.
    void raiseOnly(int barrier) const;

    // Entering the slow-down volume before a plaza; leaving it.
    void enterSlowDown() const;
    void leaveSlowDown() const;
    // Entering a wrong lane: the warning, no pay panel, the plaza's barriers down (on the way
    // home "TollPlazaGateGo2" raises barrier 2 instead).
    void enterWrongLane(TollDirection direction, const TollLane& lane) const;
    // Leaving a lane of either role.
    void leaveLane(LaneRole role, const TollLane& lane) const;

private:
    GameManager& manager_;
};

// Entering a pay lane, as a sequence of the truck's `Player` (`owner`): the lane's own
// collider goes off so it reacts once, the barrier drops and the truck freezes; 0.5 s later
// the pay panel shows and the lane's barrier rises while the other three drop. The truck
// stays frozen until `Paytax`.
engine::TimedSequence enterPayLane(engine::WeakRef<engine::Component> lane, int barrier);

}  // namespace game
