/*
 * Passes a press on an on-screen control to the current vehicle as throttle, brake or steering.
 * hold() and release() both go through apply(), which looks the controller up each time, so the
 * amount goes to whichever vehicle is current then. held_ links the two: a release counts only
 * after an accepted hold.
 */
#include "engine/vehicle/driving_control.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"

namespace engine {

VehicleController* DrivingControl::vehicle() const {
    const VehiclePackage* package = VehiclePackage::find(engine());
    return package ? package->currentController() : nullptr;
}

void DrivingControl::apply(float amount) {
    VehicleController* v = vehicle();
    if (!v) return;
    // Full left is -1 and full right 1, so a left control held at 0.5 steers -0.5.
    if (input == "throttle")
        v->setThrottle(amount);
    else if (input == "brake")
        v->setBrake(amount);
    else if (input == "left")
        v->setSteering(-amount);
    else if (input == "right")
        v->setSteering(amount);
}

bool DrivingControl::hold(float amount) {
    const bool known =
        input == "throttle" || input == "brake" || input == "left" || input == "right";
    if (!known || !interactable || !isActiveAndEnabled()) return false;
    // A named local, so it lives until the return and spans the setter call inside apply().
    const TakenInput taken(engine(), InputKind::Hold, *this, amount);
    held_ = true;
    apply(std::clamp(amount, 0.0f, 1.0f));
    return true;
}

bool DrivingControl::release() {
    // Without this, hiding a control that is not held would zero a pedal set by another input.
    if (!held_) return false;
    const TakenInput taken(engine(), InputKind::Release, *this, 0);
    held_ = false;
    apply(0);
    return true;
}

void DrivingControl::onDisable() {
    release();
}

}  // namespace engine

TC_COMPONENT(engine::DrivingControl, "DrivingControl") {
    type.field("input", &engine::DrivingControl::input)
        .field("interactable", &engine::DrivingControl::interactable);
}
