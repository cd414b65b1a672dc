/*
 * Moves the toll barriers, switches the slow-down text and the wrong-side warning, and runs the
 * timed entry into a pay lane. `tollLaneTagged` turns a tag into a lane and `laneRole` turns the
 * level's direction into that lane's role, which `leaveLane` acts on. The barrier changes all end
 * in `setBarrier`, the one place that checks an entry against the scene's list.
 */
#include "game/scripting/toll_plaza.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/services/log.hpp"
#include "game/level/game_manager.hpp"
#include "game/stage/scene_steps.hpp"
#include "game/state/list_entry.hpp"

namespace game {

namespace {
constexpr int kBarriersPerPlaza = 4;
constexpr std::string_view kSlowDownBool = "TollPLazaText";
// On the way home one wrong lane of the first plaza opens a barrier of the other side: the
// lane "TollPlazaGateGo2" raises barrier 2.
constexpr int kHomewardOddBarrier = 1;
constexpr int kHomewardRaisedBarrier = 2;

bool isGoLane(int barrier) {
    return barrier % kBarriersPerPlaza < 2;
}
// Entry 6 gives 6 - 2 = 4, the first barrier of the second plaza.
int firstOfPlaza(int barrier) {
    return barrier - barrier % kBarriersPerPlaza;
}
}  // namespace

std::optional<TollLane> tollLaneTagged(std::string_view tag) {
    for (const TollLane& lane : kTollLanes)
        if (lane.tag == tag) return lane;
    return std::nullopt;
}

// Entry 6 is 2 within its plaza, so not a "Go" lane: wrong out of town, paid on the way home.
std::optional<LaneRole> laneRole(TollDirection direction, int barrier) {
    switch (direction) {
        case TollDirection::OutOfTown:
            return isGoLane(barrier) ? LaneRole::Pay : LaneRole::Wrong;
        case TollDirection::Home:
            return isGoLane(barrier) ? LaneRole::Wrong : LaneRole::Pay;
        case TollDirection::None:
            break;
    }
    return std::nullopt;
}

// Entries 1 and 5 share a name. The entry must not be negative, because the remainder would be
// negative too; `setBarrier` checks that before asking.
std::string_view barrierBool(int barrier) {
    static constexpr std::array<std::string_view, kBarriersPerPlaza> names{
        "TollPlazaGate0", "TollPlazaGate1", "TollPlazaGate2", "TollPlazaGate3"};
    return names[static_cast<std::size_t>(barrier % kBarriersPerPlaza)];
}

void TollPlaza::setBarrier(int barrier, bool raised) const {
    const auto index = static_cast<std::size_t>(barrier);
    if (barrier < 0 || index >= manager_.TollPlazagates.size()) {
        // A scene with one plaza only: its second plaza's lanes have no barrier to move.
        engine::logLine(manager_.engine(), outsideListMessage("GameManager.TollPlazagates", barrier,
                                                              manager_.TollPlazagates.size()));
        return;
    }
    steps::setBool(manager_.TollPlazagates[index], barrierBool(barrier), raised);
}

void TollPlaza::lowerPlazaOf(int barrier) const {
    const int first = firstOfPlaza(barrier);
    for (int e = first; e < first + kBarriersPerPlaza; ++e) setBarrier(e, false);
}

void TollPlaza::raiseOnly(int barrier) const {
    const int first = firstOfPlaza(barrier);
    for (int e = first; e < first + kBarriersPerPlaza; ++e) setBarrier(e, e == barrier);
}

void TollPlaza::enterSlowDown() const {
    steps::show(manager_.Text);
    steps::setBool(manager_.Text, kSlowDownBool, true);
}

void TollPlaza::leaveSlowDown() const {
    steps::setBool(manager_.Text, kSlowDownBool, false);
    steps::hide(manager_.Text);
}

void TollPlaza::enterWrongLane(TollDirection direction, const TollLane& lane) const {
    steps::show(manager_.WorngSideText);
    steps::hide(manager_.payTaxPnl);
    // This lowers barrier 2 along with the rest of the first plaza, so the homeward raise has to
    // come after it. Lane entry 5 lowers 4 to 7 and raises nothing.
    lowerPlazaOf(lane.barrier);
    if (direction == TollDirection::Home && lane.barrier == kHomewardOddBarrier)
        setBarrier(kHomewardRaisedBarrier, true);
}

void TollPlaza::leaveLane(LaneRole role, const TollLane& lane) const {
    if (role == LaneRole::Pay)
        lowerPlazaOf(lane.barrier);
    else
        steps::hide(manager_.WorngSideText);
}

// `barrier` is held by value, while the lane is a weak reference: if its volume has gone, only the
// collider step is skipped.
engine::TimedSequence enterPayLane(engine::WeakRef<engine::Component> lane, int barrier) {
    GameManager* manager = GameManager::instance.get();
    if (!manager) co_return;
    if (engine::Component* volume = lane.get()) steps::setColliderOn(&volume->object(), false);
    TollPlaza(*manager).setBarrier(barrier, false);
    steps::setKinematic(manager->playerVehicle(), true);
    co_await engine::seconds(0.5);
    // The scene may have gone during the wait, so the manager is fetched again instead of reusing
    // the earlier pointer.
    manager = GameManager::instance.get();
    if (!manager) co_return;
    steps::show(manager->payTaxPnl);
    TollPlaza(*manager).raiseOnly(barrier);
}

}  // namespace game
