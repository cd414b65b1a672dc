/*
 * Steps through the garage's trucks by one shared number, StaticState::_index, and keeps the
 * screen in line with it. Left and Right change the number, Buy and RewardedByUnlock change what
 * is owned, and these four end in SetVehicle, which reads the stored ownership again and sets the
 * price, the buttons and the truck. The camera follows separately: lateUpdate reads the same
 * number and glides toward that entry of target. Vehicle, VehiclePrice and target are indexed
 * alike, so the checks registered at the end compare their lengths.
 */
#include "game/frontend/vehicle_selection.hpp"

#include <optional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/math/quat.hpp"
#include "engine/media/camera.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/ui/text_label.hpp"
#include "game/frontend/garage_purchase.hpp"
#include "game/frontend/menu_services.hpp"
#include "game/state/list_entry.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/static_state.hpp"
#include "game/state/stored_keys.hpp"

namespace game {

namespace {
void setShown(engine::SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}
}  // namespace

void VehicleSelectionN::awake() {
    instacne.publish(*this);
}

void VehicleSelectionN::start() {
    const frontend::MenuServices services(*this);
    // Game time has to run here: in frames of no game time lateUpdate leaves the camera where it
    // is.
    engine().time().timeScale = 1;
    StaticState::_index = 0;
    services.setScreenNeverSleeps();
    // Leaves the same mark for vehicle 0 as RewardedByUnlock does for the truck shown. It is
    // written before SetVehicle, which reads the ownership.
    services.storeInt(keys::vehicleKey(0), 1);
    Move = true;
    SetVehicle();
}

void VehicleSelectionN::report(const std::string& message) const {
    frontend::MenuServices(*this).log(message);
}

void VehicleSelectionN::SetVehicle() {
    const std::int32_t index = StaticState::_index;
    const engine::StoredSettings* store = frontend::MenuServices(*this).store();
    // Without a store nothing counts as owned, so the price and the buy button show.
    const bool owned = store && frontend::ownsVehicle(*store, index);
    if (price) {
        // The bounds are tested before the cast index is used. With three prices, index 3 is
        // reported and the label keeps its former text.
        if (owned)
            price->text = "0";
        else if (index >= 0 && static_cast<std::size_t>(index) < VehiclePrice.size())
            price->text = std::to_string(VehiclePrice[static_cast<std::size_t>(index)]);
        else
            report(
                outsideListMessage("VehicleSelectionN.VehiclePrice", index, VehiclePrice.size()));
    }
    setShown(buyButton, !owned);
    setShown(selectButton, owned);
    // Trucks shown once stay shown while the garage is open; the camera picks one out.
    auto log = [this](const std::string& m) { report(m); };
    if (engine::SceneObject* truck = entryAt(Vehicle, index, "VehicleSelectionN.Vehicle", log))
        truck->show();
}

// With five trucks, repeated presses from the last one give 4, 3, 2, 1, 0 and then 2.
void VehicleSelectionN::Left() {
    Move = true;
    // From the first truck to index 2, however many trucks the garage holds (it holds at
    // least three).
    StaticState::_index = StaticState::_index > 0 ? StaticState::_index - 1 : 2;
    SetVehicle();
}

void VehicleSelectionN::Right() {
    Move = true;
    // The size is made signed before 1 is taken off, so an empty list gives -1 and the index
    // becomes 0 instead of running on. With three trucks last is 2, and a press at 2 goes back to
    // 0.
    const auto last = static_cast<std::int32_t>(Vehicle.size()) - 1;
    StaticState::_index = StaticState::_index < last ? StaticState::_index + 1 : 0;
    SetVehicle();
}

void VehicleSelectionN::Buy() {
    const std::int32_t index = StaticState::_index;
    engine::StoredSettings* store = frontend::MenuServices(*this).store();
    // A truck already owned is never charged again; the press then only redraws the screen.
    if (store && !frontend::ownsVehicle(*store, index)) {
        if (index < 0 || static_cast<std::size_t>(index) >= VehiclePrice.size()) {
            report(
                outsideListMessage("VehicleSelectionN.VehiclePrice", index, VehiclePrice.size()));
        } else {
            const int cost = VehiclePrice[static_cast<std::size_t>(index)];
            const frontend::Purchase result = frontend::buyVehicle(*store, index, cost);
            // Any result other than Bought opens notice 0.
            showPanel(result == frontend::Purchase::Bought ? 1 : 0);
        }
    }
    // Read again after the purchase, so a truck just bought changes its buy button for the select
    // button at once.
    SetVehicle();
}

void VehicleSelectionN::showPanel(int index) const {
    auto log = [this](const std::string& m) { report(m); };
    if (engine::SceneObject* notice = entryAt(Panel, index, "VehicleSelectionN.Panel", log))
        notice->show();
}

void VehicleSelectionN::Ok() {
    // Closes both notices Buy can open, without asking which one is up; the size test keeps a
    // shorter list in bounds.
    for (std::size_t i = 0; i < 2 && i < Panel.size(); ++i) setShown(Panel[i], false);
}

void VehicleSelectionN::SelectVehicle() {
    // The press only starts the sequence; the waits and the scene change happen in AdsLoadingg
    // over later frames.
    startSequence(&VehicleSelectionN::AdsLoadingg);
}

engine::TimedSequence VehicleSelectionN::AdsLoadingg() {
    // The truck shown at the press goes to the level, even if the player steps on meanwhile.
    const std::int32_t chosen = StaticState::_index;
    co_await engine::seconds(3);
    // The ad service is looked up after the wait, at the moment of use. With none, the sequence
    // still goes on to the next scene.
    if (engine::AdService* ads = frontend::MenuServices(*this).ads()) ads->ShowInterstitial();
    co_await engine::seconds(3);
    // Left and Right share this number and may have changed it during the waits, so it has to be
    // put back before the scene loads.
    StaticState::_index = chosen;
    frontend::MenuServices(*this).loadScene(scenes::ModeSelection);
}

void VehicleSelectionN::Back() {
    frontend::MenuServices(*this).loadScene(scenes::MainManu);
}

void VehicleSelectionN::Showinter() {
    if (engine::AdService* ads = frontend::MenuServices(*this).ads()) ads->ShowInterstitial();
}

void VehicleSelectionN::RewardedAd() {
    // Only asks for the ad; the unlock itself is done by RewardedByUnlock.
    frontend::MenuServices(*this).requestRewardedAd();
}

// Unlocks the truck at the index of this moment, not the one shown when the ad was asked for, and
// takes no cash. Without internet it changes nothing.
void VehicleSelectionN::RewardedByUnlock() {
    const frontend::MenuServices services(*this);
    if (!services.internetReachable()) return;
    const std::int32_t index = StaticState::_index;
    // A truck already marked is not written again.
    if (services.storedInt(keys::vehicleKey(index)) != 1)
        services.storeInt(keys::vehicleKey(index), 1);
    SetVehicle();
}

void VehicleSelectionN::lateUpdate() {
    const float dt = engine().time().deltaTime;
    // A frame of no game time (an ad holds time) or no smoothing time leaves the camera be:
    // the spring's step would divide by them.
    if (!Move || !Cam || dt <= 0 || Smooth <= 0) return;
    // This test has to come before the next line, which indexes the list and follows the reference
    // without a check of its own.
    if (!hasEntry(target, StaticState::_index)) return;
    const engine::SceneObject& viewpoint = *target[static_cast<std::size_t>(StaticState::_index)];
    engine::SceneObject& camera = Cam->object();
    // Smooth works in opposite ways on the two halves of the glide: here it is a rate, so a higher
    // value turns the camera faster, while in smoothDamp below it is a time, so a higher value
    // moves it more slowly.
    const engine::Quat turned =
        engine::nlerp(camera.rotation(), viewpoint.rotation(), engine::easeFactor(Smooth, dt));
    const engine::Vec3 moved =
        engine::smoothDamp(camera.position(), viewpoint.position(), velocity, Smooth, dt);
    camera.setPose(moved, turned);
}

}  // namespace game

namespace {
using game::VehicleSelectionN;

std::string entries(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

// Like the other checks, returns nothing when the list is in order, or else words that follow the
// field's name, such as "holds 2 entries; it needs at least 3".
std::optional<std::string> enoughTrucks(const VehicleSelectionN& g) {
    if (g.Vehicle.size() >= 3) return std::nullopt;
    return "holds " + entries(g.Vehicle.size()) +
           "; it needs at least 3 (the previous button goes from the first truck to index 2)";
}

// One index reads all the parallel lists, so a shorter one would leave some truck without a price
// or a viewpoint.
std::optional<std::string> onePerTruck(std::size_t n, const VehicleSelectionN& g) {
    if (n == g.Vehicle.size()) return std::nullopt;
    return "has " + entries(n) + " but Vehicle has " + entries(g.Vehicle.size()) +
           ": one per truck";
}

std::optional<std::string> pricesProblem(const VehicleSelectionN& g) {
    // The prices are judged before their number, so a list with both problems reports its first
    // price out of range.
    for (std::size_t i = 0; i < g.VehiclePrice.size(); ++i) {
        const int p = g.VehiclePrice[i];
        if (p < 0 || p > game::frontend::kHighestPrice)
            return "entry " + std::to_string(i) + " is " + std::to_string(p) +
                   "; a price is 0 to " + std::to_string(game::frontend::kHighestPrice);
    }
    return onePerTruck(g.VehiclePrice.size(), g);
}

std::optional<std::string> viewpointsProblem(const VehicleSelectionN& g) {
    return onePerTruck(g.target.size(), g);
}

std::optional<std::string> noticesProblem(const VehicleSelectionN& g) {
    // Buy opens entries 0 and 1, so both must exist.
    if (g.Panel.size() >= 2) return std::nullopt;
    return "holds " + entries(g.Panel.size()) +
           "; it needs at least 2 (0 not enough cash, 1 bought)";
}
}  // namespace

TC_COMPONENT(game::VehicleSelectionN, "VehicleSelectionN") {
    // Smooth and Move are registered without this flag; the class gives them the defaults 2 and
    // false.
    const engine::FieldFlags required{.required = true, .perLevel = false, .assetDir = {}};
    type.published(VehicleSelectionN::instacne)
        .field("Vehicle", &VehicleSelectionN::Vehicle, required)
        .field("VehiclePrice", &VehicleSelectionN::VehiclePrice, required)
        .field("target", &VehicleSelectionN::target, required)
        .field("Panel", &VehicleSelectionN::Panel, required)
        .field("Smooth", &VehicleSelectionN::Smooth)
        .field("Cam", &VehicleSelectionN::Cam, required)
        .field("buyButton", &VehicleSelectionN::buyButton, required)
        .field("selectButton", &VehicleSelectionN::selectButton, required)
        .field("price", &VehicleSelectionN::price, required)
        .field("Move", &VehicleSelectionN::Move)
        .check("Vehicle", enoughTrucks)
        .check("VehiclePrice", pricesProblem)
        .check("target", viewpointsProblem)
        .check("Panel", noticesProblem)
        .op("Left", &VehicleSelectionN::Left)
        .op("Right", &VehicleSelectionN::Right)
        .op("Buy", &VehicleSelectionN::Buy)
        .op("Ok", &VehicleSelectionN::Ok)
        .op("SelectVehicle", &VehicleSelectionN::SelectVehicle)
        .op("Back", &VehicleSelectionN::Back)
        .op("Showinter", &VehicleSelectionN::Showinter)
        .op("RewardedAd", &VehicleSelectionN::RewardedAd)
        .op("RewardedByUnlock", &VehicleSelectionN::RewardedByUnlock)
        .op("SetVehicle", &VehicleSelectionN::SetVehicle)
        .sequence("AdsLoadingg", &VehicleSelectionN::AdsLoadingg);
}
