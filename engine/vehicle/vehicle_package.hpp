#pragma once
// The vehicle package's settings for one run of the game: whether a vehicle's engine runs
// from its start, which controller is the current one, and the scheme of the on-screen
// driving controls. None of it is stored; a new run starts from the defaults.
//
// The host makes one package for the run and provides it to the engine:
//     engine::VehiclePackage vehicles;
//     engine.provide<engine::VehiclePackage>(vehicles);
// Game code reaches it with VehiclePackage::of(engine()).

#include "engine/core/weak_ref.hpp"

namespace engine {

class Engine;
class VehicleController;

enum class ControlScheme { TouchButtons = 0, Gyroscope = 1, SteeringWheel = 2 };

class VehiclePackage {
public:
    static constexpr bool kRunEngineAtStartByDefault = true;

    // When set, every vehicle controller starts with its engine running.
    bool runEngineAtStart = kRunEngineAtStartByDefault;

    ControlScheme controlScheme() const { return scheme_; }
    void setControlScheme(ControlScheme scheme) { scheme_ = scheme; }
    // 0 touch buttons, 1 gyroscope, 2 steering wheel; anything else throws engine::Error.
    void setControlScheme(int scheme);

    // The controller whose start step ran last; nullptr once its scene has gone.
    VehicleController* currentController() const;
    void controllerStarted(VehicleController& controller);

    // The package the host provided: nullptr, or engine::Error naming what is missing.
    static VehiclePackage* find(const Engine& engine);
    static VehiclePackage& of(const Engine& engine);

private:
    ControlScheme scheme_ = ControlScheme::TouchButtons;
    WeakRef<VehicleController> current_;
};

}  // namespace engine
