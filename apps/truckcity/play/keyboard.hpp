#pragma once
// The keyboard in the window: the driving keys hold the shown on-screen controls while they
// are down, Escape presses the pause button when it is shown, E the engine's start button,
// Enter the shown panel's first button. Everything goes through the same calls a touch makes.
// A key held down is a state, not an event: while it is down its control is held, also a
// control that was hidden under it and shows again.

#include <functional>
#include <map>
#include <set>
#include <string>

#include "apps/truckcity/play/key_bindings.hpp"
#include "engine/core/weak_ref.hpp"

namespace engine {
class DrivingControl;
class Scene;
}  // namespace engine

namespace app {

class Keyboard {
public:
    Keyboard(KeyBindings bindings, std::function<void(const std::string&)> log);

    // A key went down (a repeat is no new press) or up; `keyName` is SDL's name for it.
    // `persistent` holds what lives for the whole run (the ad service's notice), which sits
    // over the scene and so takes Enter first.
    void key(const std::string& keyName, bool down, bool repeat, engine::Scene* scene,
             engine::Scene* persistent = nullptr);
    // Holds the shown control of every driving key that is down and not holding one now (the
    // control it held went, or none showed when it went down); once a frame.
    void holdWhatIsHeld(engine::Scene* scene);

private:
    void press(const std::string& action, engine::Scene& scene, engine::Scene* persistent);

    KeyBindings bindings_;
    std::function<void(const std::string&)> log_;
    std::map<std::string, std::set<std::string>> keysDown_;                // by action
    std::map<std::string, engine::WeakRef<engine::DrivingControl>> held_;  // by action
};

}  // namespace app
