// The stops of a route: arriving at one (the game taking the controls counts), what the
// driver does there (waits for the coupling, pays the toll, lets the closing scene or a
// hand-over run) and the stops that work a control instead of driving (slider, press, wait).

#include <algorithm>

#include "driver/level_driver.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/slider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/route.hpp"

namespace driver {

namespace {
constexpr double kControlsSettle = 1.0;  // s the controls must stay back before driving on
constexpr float kAnswerMetres = 20.0f;   // how near a stop the game's answer counts as arrival
}  // namespace

bool LevelDriver::arrivedAtStop(float remaining) {
    const game::Waypoint& w = *route_[next_];
    // The game answering is arrival too: it took the controls (attach glide, parking) or
    // froze the truck (a toll lane), wherever exactly the truck stands; but only once they
    // were the player's on this stretch, since a scene may still hold them as it begins.
    // And only near the place: leaving the attach volume the controls may flicker once more.
    if (controlsShown() && !vehicleFrozen()) sawControls_ = true;
    const bool near = remaining < std::max(w.radius, kAnswerMetres);
    if (near && sawControls_ && (!controlsShown() || vehicleFrozen())) tookControls_ = true;
    if (w.stop == "toll" && shown(manager_->payTaxPnl)) tookControls_ = true;
    return tookControls_ || remaining < w.radius;
}

void LevelDriver::atStop() {
    const game::Waypoint& w = *route_[next_];
    engine::VehicleController* v = vehicle();
    hands_->drive(pedalFor(v ? v->speedKmh() : 0, 0), SteerButton::None);
    if (!controlsShown() || vehicleFrozen()) tookControls_ = true;
    if (w.stop == "toll") {
        if (!acted_ && shown(manager_->payTaxPnl) && press(manager_->payTaxPnl)) {
            acted_ = true;
            doing_ = "paid the toll at " + w.object().path();
        }
        if (acted_ && !vehicleFrozen() && inPhase() > w.seconds) advance();
        return;
    }
    if (w.stop == "park") {
        // The closing scene, or the hand-over to a machine, runs from here; a machine that is
        // driven next (a forklift) comes with the controls shown again.
        if (!tookControls_) return;
        doing_ = "parked at " + w.object().path();
        const bool drivesOn = next_ + 1 < route_.size() && route_[next_ + 1]->isDriven();
        if (!drivesOn) {
            if (inPhase() >= w.seconds) advance();
            return;
        }
    }
    // The game took the controls (the attach glide, a hand-over); driving on once they are
    // back and stay back.
    const bool back = tookControls_ && controlsShown() && !vehicleFrozen() && v && v->canDrive();
    if (!back) {
        controlsBackSince_ = -1;
        if (w.stop == "attach") doing_ = "waiting in " + w.object().path() + " for the coupling";
        return;
    }
    if (controlsBackSince_ < 0) controlsBackSince_ = now();
    if (now() - controlsBackSince_ >= std::max(kControlsSettle, static_cast<double>(w.seconds)))
        advance();
}

// --- controls that are not the driving controls --------------------------------------------

void LevelDriver::work() {
    if (hands_) hands_->letGo();
    const game::Waypoint& w = *route_[next_];
    if (!acted_) {
        if (w.stop == "slider") {
            const engine::Slider* slider = sliderOn(w.at);
            acted_ = slider && slider->isActiveAndEnabled() && slider->interactable &&
                     drag(w.at, w.value);
        } else if (w.stop == "press") {
            acted_ = canPress(w.at) && press(w.at);
        } else {  // "wait"
            acted_ = w.at ? shown(w.at) : true;
        }
        if (acted_) phaseStart_ = now();
        return;
    }
    if (inPhase() >= w.seconds) advance();
}

}  // namespace driver
