#include "apps/truckcity/play/keyboard.hpp"

#include "apps/truckcity/play/ui_keys.hpp"
#include "engine/core/error.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicle/driving_control.hpp"

namespace app {

Keyboard::Keyboard(KeyBindings bindings, std::function<void(const std::string&)> log)
    : bindings_(std::move(bindings)), log_(std::move(log)) {}

void Keyboard::key(const std::string& keyName, bool down, bool repeat, engine::Scene* scene,
                   engine::Scene* persistent) {
    const auto action = actionFor(bindings_, keyName);
    if (!action || !scene || repeat) return;
    const bool drives =
        *action == "throttle" || *action == "brake" || *action == "left" || *action == "right";
    if (drives) {
        if (!down) {
            if (engine::DrivingControl* c = held_[*action].get()) c->release();
            held_.erase(*action);
        } else if (engine::DrivingControl* c = shownDrivingControl(*scene, *action);
                   c && c->hold()) {
            held_[*action] = c;
        }
        return;
    }
    if (!down) return;
    engine::Button* button = nullptr;
    if (*action == "pause")
        button = shownPauseButton(*scene);
    else if (engine::Button* over = persistent ? firstButtonOfShownPanel(*persistent) : nullptr)
        button = over;
    else
        button = firstButtonOfShownPanel(*scene);
    try {
        if (button) button->click();
    } catch (const engine::Error& e) {
        log_(e.what());
    }
}

}  // namespace app
