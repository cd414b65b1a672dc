/*
 * Turns the state of the open game controllers into holds on driving controls, button clicks and
 * slider drags, and turns a truck's sudden change of velocity into a rumble. event() keeps the
 * table of open pads, update() polls them through amount() and passes the readings on, and feel()
 * compares the truck's velocity with the one it stored on its previous call. Controls and sliders
 * are remembered by weak reference, so each use first checks that the object still exists.
 */
#include "apps/truckcity/play/gamepad.hpp"

#include <algorithm>
#include <cmath>

#include "apps/truckcity/play/ui_keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/error.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/media/button_click.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/vehicle/driving_control.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"

namespace app {

namespace {

constexpr float kDeadZone = 0.15f;    // a stick at rest is never quite centred
constexpr float kSteps = 32;          // a pedal held part way, in steps a replay keeps short
constexpr double kSliderSweep = 1.5;  // seconds for a shoulder to take a slider end to end
constexpr double kKnock = 25;         // m/s², about 2.5 g: no brake stops a truck so hard
constexpr Uint16 kRumble = 0xA000;
constexpr Uint32 kRumbleMs = 180;
const char* const kDriving[] = {"throttle", "brake", "left", "right"};

// Stretches the travel beyond the dead zone over 0 to 1 and rounds it to 32nds. Half deflection
// gives (0.5 - 0.15) / 0.85 = 0.41, which becomes 13/32. A push the other way is negative and
// gives 0. The cap is needed because SDL's range reaches -32768, which negated comes out slightly
// above 1.
float axisAmount(SDL_GameController* pad, const PadInput& in) {
    const float raw = SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(in.axis));
    const float v = (in.negative ? -raw : raw) / 32767.0f;
    if (v <= kDeadZone) return 0;
    return std::min(1.0f, std::round((v - kDeadZone) / (1 - kDeadZone) * kSteps) / kSteps);
}

// With no panel to answer, the south button does the one thing left to press: the engine.
engine::Slider* shownSlider(const engine::Scene& scene) {
    for (engine::Slider* s : scene.findAll<engine::Slider>())
        if (s->interactable && s->isActiveAndEnabled()) return s;
    return nullptr;
}

}  // namespace

// Takes the length of the vector difference, so a sideways jolt counts as much as a stop. Losing 1
// m/s in 0.02 s is 50 m/s² and a knock; losing it in 0.1 s is 10 and is not. Zero seconds gives
// false before the division.
bool hardContact(engine::Vec3 before, engine::Vec3 after, double seconds) {
    return seconds > 0 && (after - before).length() / seconds > kKnock;
}

Gamepad::Gamepad(PadBindings bindings, std::function<void(const std::string&)> log)
    : bindings_(std::move(bindings)), log_(std::move(log)) {
    // A failure here is logged rather than thrown: the game then runs on with no pads.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log_(std::string("no game controllers: ") + SDL_GetError());
    // Pads already plugged in arrive as device-added events too.
}

Gamepad::~Gamepad() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepad::event(const SDL_Event& ev) {
    if (ev.type == SDL_CONTROLLERDEVICEADDED) {
        // In an added event `which` is a device index, but in a removed event it is an instance
        // id. The table is therefore keyed by the instance id, asked for once the pad is open.
        SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
        if (!pad) return log_(std::string("a game controller would not open: ") + SDL_GetError());
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        log_(std::string("game controller: ") + SDL_GameControllerName(pad));
    } else if (ev.type == SDL_CONTROLLERDEVICEREMOVED) {
        const auto found = pads_.find(ev.cdevice.which);
        if (found == pads_.end()) return;
        SDL_GameControllerClose(found->second);
        pads_.erase(found);
        // update() does nothing without pads, so the last one to go must have its holds released
        // here. While others remain, the next update() finds the lost pad's amounts gone and
        // releases them itself.
        if (pads_.empty()) letGo();
    }
}

// The strongest reading wins across all pads and all inputs bound to the action; a button counts
// as 0 or 1. An unbound action gives 0, and an input name that isn't recognised is passed over.
float Gamepad::amount(const std::string& action) const {
    float most = 0;
    const auto names = bindings_.find(action);
    if (names == bindings_.end()) return 0;
    for (const auto& [id, pad] : pads_)
        for (const std::string& name : names->second) {
            PadInput in;
            if (!padInputNamed(name, in)) continue;
            const float v = in.button >= 0
                                ? SDL_GameControllerGetButton(
                                      pad, static_cast<SDL_GameControllerButton>(in.button))
                                : axisAmount(pad, in);
            most = std::max(most, v);
        }
    return most;
}

// For a stick or trigger, half of the rescaled amount is reached at about 56% of its travel.
bool Gamepad::down(const std::string& action) const {
    return amount(action) >= 0.5f;
}

void Gamepad::drive(const engine::Scene& scene, const std::string& action) {
    const float want = amount(action);
    engine::DrivingControl* held = held_[action].get();
    if (want <= 0) {
        if (held) held->release();
        held_.erase(action);
        return;
    }
    // An unchanged amount makes no new hold() call. The exact comparison works because axis
    // amounts are rounded to steps, so small jitter mostly yields the same number.
    if (held && held->held() && heldAmount_[action] == want) return;
    engine::DrivingControl* c =
        held && held->isActiveAndEnabled() ? held : shownDrivingControl(scene, action);
    // Recorded only when the control accepts the hold; after a refusal the next update tries
    // again.
    if (c && c->hold(want)) {
        held_[action] = c;
        heldAmount_[action] = want;
    }
}

void Gamepad::press(engine::Scene* scene, engine::Scene* persistent, const std::string& action) {
    const bool now = down(action);
    const bool pressed = now && !wasDown_[action];
    // Stored before the early return, so that one press clicks once however many frames the button
    // stays down.
    wasDown_[action] = now;
    if (!pressed) return;
    engine::Button* button = nullptr;
    // A panel in the persistent scene goes before one in the current scene, and the engine's start
    // button is the fallback when neither shows one. Pause looks only for its own button.
    if (action == "pause")
        button = shownButtonFor(*scene, "Pause");
    else if (engine::Button* over = persistent ? firstButtonOfShownPanel(*persistent) : nullptr)
        button = over;
    else if (engine::Button* panel = firstButtonOfShownPanel(*scene))
        button = panel;
    else
        button = shownButtonFor(*scene, "EngineStartButton");
    try {
        if (button) engine::clickAudibly(*button);
    } catch (const engine::Error& e) {
        log_(e.what());
    }
}

void Gamepad::workSlider(engine::Scene& scene, double realSeconds) {
    // Both directions together cancel out to 0, which lets go of the handle just as releasing both
    // does.
    const int way = (down("slider up") ? 1 : 0) - (down("slider down") ? 1 : 0);
    engine::Slider* s = sliding_.get();
    if (way == 0) {
        if (s) s->releaseHandle();
        sliding_.reset();
        return;
    }
    if (!s) {
        s = shownSlider(scene);
        if (!s || !s->pressHandle()) return;
        sliding_.reset(s);
    }
    // Scaled by the slider's own range, so the sweep takes equally long on each: for 0 to 100, a
    // frame of 0.015 s moves it by 100 * 0.015 / 1.5 = 1.
    const double span = s->maxValue - s->minValue;
    s->drag(s->value + static_cast<float>(way * span * realSeconds / kSliderSweep));
}

void Gamepad::update(engine::Scene* scene, engine::Scene* persistent, double realSeconds) {
    if (!scene || pads_.empty()) return;
    try {
        for (const char* action : kDriving) drive(*scene, action);
        press(scene, persistent, "confirm");
        press(scene, persistent, "pause");
        workSlider(*scene, realSeconds);
    } catch (const engine::Error& e) {
        log_(e.what());
    }
}

void Gamepad::letGo() {
    // A control may have been destroyed while it was held, hence the null check before release().
    for (auto& [action, control] : held_)
        if (engine::DrivingControl* c = control.get()) c->release();
    held_.clear();
    if (engine::Slider* s = sliding_.get()) s->releaseHandle();
    sliding_.reset();
}

void Gamepad::feel(engine::Engine& engine, double gameSeconds) {
    const engine::VehicleController* truck = engine::VehiclePackage::of(engine).currentController();
    const engine::RigidBody* body = truck ? truck->object().find<engine::RigidBody>() : nullptr;
    if (!body) {
        felt_ = nullptr;
        return;
    }
    const engine::Vec3 v = body->velocity();
    // A body the game's scripts hold (a toll lane, a coupling glide) stops because they say so.
    const bool knock = felt_ == body && !feltKinematic_ && !body->isKinematic &&
                       hardContact(feltVelocity_, v, gameSeconds);
    felt_ = body;
    feltVelocity_ = v;
    feltKinematic_ = body->isKinematic;
    if (!knock) return;
    for (auto& [id, pad] : pads_)
        if (SDL_GameControllerHasRumble(pad))
            SDL_GameControllerRumble(pad, kRumble, kRumble, kRumbleMs);
}

}  // namespace app
