#pragma once
// One of the on-screen driving controls: a pedal or a steering button that acts on the
// current vehicle while the player holds it. The window turns a touch or a mouse button
// into hold() and release(); the scenario runner does the same.
//
// A control acts only while its object is shown and it is interactable; hiding it or
// switching it off lets go, so a control that disappears under the player's finger never
// leaves the throttle held.

#include <string>

#include "engine/core/component.hpp"

namespace engine {

class VehicleController;

class DrivingControl : public Component {
public:
    // "throttle", "brake", "left" or "right".
    std::string input = "throttle";
    bool interactable = true;

    // Both return whether the control acted (false when hidden, locked or of no known input).
    // A pad's trigger or stick holds a pedal part way: `amount` from 0 to 1.
    bool hold(float amount = 1);
    bool release();
    bool held() const { return held_; }

    void onDisable() override;

private:
    VehicleController* vehicle() const;
    void apply(float amount);

    bool held_ = false;
};

}  // namespace engine
