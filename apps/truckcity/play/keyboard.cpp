/*
 * Turns key events into holds on driving controls and clicks on buttons. key() looks up the
 * action; a driving action updates the set of keys down for it and goes through holdWhatIsHeld(),
 * while the others go to press(), which clicks once on key down.
 */
#include "apps/truckcity/play/keyboard.hpp"

#include "apps/truckcity/play/ui_keys.hpp"
#include "engine/core/error.hpp"
#include "engine/media/button_click.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicle/driving_control.hpp"

namespace app {

namespace {
bool drives(const std::string& action) {
    return action == "throttle" || action == "brake" || action == "left" || action == "right";
}
}  // namespace

Keyboard::Keyboard(KeyBindings bindings, std::function<void(const std::string&)> log)
    : bindings_(std::move(bindings)), log_(std::move(log)) {}

void Keyboard::key(const std::string& keyName, bool down, bool repeat, engine::Scene* scene,
                   engine::Scene* persistent) {
    const auto action = actionFor(bindings_, keyName);
    if (!action || repeat) return;
    if (drives(*action)) {
        // A set per action, because several keys may share it: with Up and W both down, letting go
        // of W still leaves the throttle held. It is updated even without a scene, so the key is
        // remembered until a control can be held.
        std::set<std::string>& keys = keysDown_[*action];
        if (down)
            keys.insert(keyName);
        else
            keys.erase(keyName);
        holdWhatIsHeld(scene);
        return;
    }
    if (!down || !scene) return;
    press(*action, *scene, persistent);
}

void Keyboard::holdWhatIsHeld(engine::Scene* scene) {
    for (auto& [action, keys] : keysDown_) {
        engine::DrivingControl* control = held_[action].get();
        if (keys.empty()) {
            if (control) control->release();
            held_.erase(action);
            continue;
        }
        // A control hidden under the key (a cut-scene took the controls) let go of itself;
        // the key is still down, so the control that shows again is held again.
        if (control && control->held()) continue;
        engine::DrivingControl* shown = scene ? shownDrivingControl(*scene, action) : nullptr;
        if (shown && shown->hold())
            held_[action] = shown;
        else
            held_.erase(action);
    }
}

void Keyboard::press(const std::string& action, engine::Scene& scene, engine::Scene* persistent) {
    engine::Button* button = nullptr;
    if (action == "pause")
        button = shownButtonFor(scene, "Pause");
    else if (action == "engine")
        button = shownButtonFor(scene, "EngineStartButton");
    else if (engine::Button* over = persistent ? firstButtonOfShownPanel(*persistent) : nullptr)
        button = over;
    else
        button = firstButtonOfShownPanel(scene);
    try {
        if (button) engine::clickAudibly(*button);
    } catch (const engine::Error& e) {
        log_(e.what());
    }
}

}  // namespace app
