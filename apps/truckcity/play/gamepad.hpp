#pragma once
// Game controllers in the window, through SDL's game controller API: the sticks and triggers
// hold the shown driving controls part way (the same controls the on-screen pedals are), the
// buttons press what the keys press, the shoulders work the shown slider. Pads come and go
// while the game runs; what a pad held is let go when it goes. A pad that can rumble gives a
// short one when the truck meets something hard.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "apps/truckcity/play/pad_bindings.hpp"
#include "engine/core/weak_ref.hpp"
#include "engine/math/vec3.hpp"

namespace engine {
class DrivingControl;
class Engine;
class Scene;
class Slider;
}  // namespace engine

namespace app {

// Whether a body's change of velocity over `seconds` is a knock a player would feel: a
// sudden change of speed no pedal makes.
bool hardContact(engine::Vec3 before, engine::Vec3 after, double seconds);

class Gamepad {
public:
    Gamepad(PadBindings bindings, std::function<void(const std::string&)> log);
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;
    ~Gamepad();

    // A pad plugged in or pulled out.
    void event(const SDL_Event& event);
    // The pads' state into the game, once a drawn frame before the game's frames.
    void update(engine::Scene* scene, engine::Scene* persistent, double realSeconds);
    // After the game's frames: a rumble when the current truck met something hard.
    void feel(engine::Engine& engine, double gameSeconds);
    std::size_t connected() const { return pads_.size(); }

private:
    float amount(const std::string& action) const;
    bool down(const std::string& action) const;
    void drive(const engine::Scene& scene, const std::string& action);
    void press(engine::Scene* scene, engine::Scene* persistent, const std::string& action);
    void workSlider(engine::Scene& scene, double realSeconds);
    void letGo();

    PadBindings bindings_;
    std::function<void(const std::string&)> log_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;  // by SDL's instance id
    std::map<std::string, engine::WeakRef<engine::DrivingControl>> held_;
    std::map<std::string, float> heldAmount_;
    std::map<std::string, bool> wasDown_;
    engine::WeakRef<engine::Slider> sliding_;
    const void* felt_ = nullptr;  // the body last felt, and how it moved
    engine::Vec3 feltVelocity_{};
    bool feltKinematic_ = true;
};

}  // namespace app
