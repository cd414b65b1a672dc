#pragma once
// A player's inputs as the game takes them: a button pressed, a driving control held or let
// go, a slider dragged, a vehicle's pedals or wheel set by an on-screen wheel, a scene loaded
// by the host. Whoever calls them (the window's keys, mouse and pad, the driver, a replay),
// they all come through these few calls, so a host that wants a run's inputs sets one tap on
// the engine and hears every one, in order, with the component that took it.
//
// Only inputs from outside the game count: one made between frames, and not by the effects of
// another input (a button whose operation lets go of a pedal has made one input, not two).
// The game's own calls during a frame happen again by themselves when the run is played again.

#include <string>

namespace engine {

class Component;
class Engine;

enum class InputKind : char {
    Press,          // Button::click
    Hold,           // DrivingControl::hold, with its amount
    Release,        // DrivingControl::release
    Drag,           // Slider::drag, with the value asked for
    HandlePress,    // Slider::pressHandle
    HandleRelease,  // Slider::releaseHandle
    Throttle,       // VehicleController::setThrottle, from a host's own control
    Brake,          // VehicleController::setBrake
    Steer,          // VehicleController::setSteering
};

class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void input(InputKind kind, const Component& control, float value) = 0;
    // The host asked for a scene (SceneManager::load or loadNow, outside a frame).
    virtual void sceneLoad(const std::string& name, bool now) = 0;
};

// Stands while one input is taken: tells the engine's tap of it when it comes from outside the
// game, and makes every input made while it stands part of this one.
class TakenInput {
public:
    TakenInput(Engine& engine, InputKind kind, const Component& control, float value);
    TakenInput(Engine& engine, const std::string& scene, bool now);
    TakenInput(const TakenInput&) = delete;
    TakenInput& operator=(const TakenInput&) = delete;
    ~TakenInput();

private:
    Engine& engine_;
};

}  // namespace engine
