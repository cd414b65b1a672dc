#pragma once
// The player's hands: everything the driver does to the game goes through here, and only as
// a player would do it: a press of a button (through the UI's button code), holding and
// letting go of the on-screen pedals and steering buttons, and dragging a slider. Nothing
// here moves an object or writes a field.

#include <string>

#include "driver/pursuit.hpp"

namespace engine {
class Button;
class DrivingControl;
class SceneObject;
class Slider;
}  // namespace engine

namespace driver {

// Whether the object shows on screen (it and every parent active).
bool shown(const engine::SceneObject* object);

// The button on `object`, or on its first child (a panel whose child 0 is its button).
engine::Button* buttonOn(engine::SceneObject* object);
engine::Slider* sliderOn(engine::SceneObject* object);

// Whether a press would be taken now.
bool canPress(engine::SceneObject* object);
bool press(engine::SceneObject* object);
bool drag(engine::SceneObject* object, float value);

class Hands {
public:
    // `controls`: the on-screen driving controls (the gameplay scene's VehicleCanvasUI).
    explicit Hands(engine::SceneObject* controls);

    // Holds the pedal and steering button wanted now and lets go of the others; a control
    // already in the wanted state is left alone, as a thumb resting on it would be.
    void drive(Pedal pedal, SteerButton steer);
    void letGo() { drive(Pedal::None, SteerButton::None); }

private:
    static void setHeld(engine::DrivingControl* control, bool held);

    engine::DrivingControl* throttle_ = nullptr;
    engine::DrivingControl* brake_ = nullptr;
    engine::DrivingControl* left_ = nullptr;
    engine::DrivingControl* right_ = nullptr;
};

}  // namespace driver
