// A game controller without hardware: SDL's virtual joystick, plugged in while the window
// plays, drives level 1's truck down its first street; the window's recording of that run,
// replayed headless, ends in the state hash the window ended in.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <regex>
#include <sstream>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/play/frame_drawer.hpp"
#include "apps/truckcity/play/gamepad.hpp"
#include "apps/truckcity/play/pad_bindings.hpp"
#include "apps/truckcity/play/play_loop.hpp"
#include "apps/truckcity/replay/replay_command.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/list_entry.hpp"
#include "game/state/static_state.hpp"

namespace {

// A pad of every button and axis a game controller has, which counts its rumbles.
class VirtualPad {
public:
    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Truck City test pad";
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16, Uint16) {
            ++static_cast<VirtualPad*>(self)->rumbles;
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        trigger(0);
    }
    void pullOut() {
        if (!joystick_) return;
        const int instance = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
        joystick_ = nullptr;
    }
    bool pluggedIn() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    }
    void trigger(float amount) {  // the right trigger, 0 at rest to 1 fully in
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                                   static_cast<Sint16>(-32768 + amount * 65535));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    }
    int rumbles = 0;

private:
    SDL_Joystick* joystick_ = nullptr;
};

bool shown(const engine::SceneObject* o) {
    return o && o->activeInHierarchy();
}

// What a player does with the pad on the first street: A on the instructions and on the
// engine start, then the right trigger held for kStreetMetres, short of the first junction.
struct FirstStretch {
    static constexpr float kStreetMetres = 60;
    VirtualPad& pad;
    int loops = 0;
    bool tapping = false;
    bool drove = false;
    engine::Vec3 start{};
    float metres = 0;

    bool step(app::GameHost& host) {
        if (!pad.pluggedIn()) pad.plugIn();  // plugged in while the game runs
        const game::GameManager* gm = game::GameManager::instance.get();
        if (++loops > 50 * 40 || !gm) return loops <= 50 * 40;
        pad.button(SDL_CONTROLLER_BUTTON_A, false);
        if (tapping) {  // a press is a button down, then up
            tapping = false;
            return true;
        }
        const engine::VehicleController* truck =
            engine::VehiclePackage::of(host.engine()).currentController();
        if (shown(gm->VehicleCanvasUI) && truck) {
            if (!drove) start = truck->object().position();
            drove = true;
            metres = engine::distance(start, truck->object().position());
            pad.trigger(metres < kStreetMetres ? 1 : 0);
            return metres < kStreetMetres;
        }
        if (shown(game::entryOrNull(gm->InsPanels, 0)) || shown(gm->EngineButton)) {
            pad.button(SDL_CONTROLLER_BUTTON_A, true);
            tapping = true;
        }
        return true;
    }
};

TEST(Gamepad, AVirtualPadDrivesLevelOnesFirstStreetAndTheRunReplaysHeadless) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // An offscreen window never has the focus, and SDL hears pads only for the focused one.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    app::useOffscreenVideo();
    app::TemporaryDirectory dir;
    app::PlayOptions options;
    options.store = dir.path() / "settings.db";
    options.scene = "GamePlay";
    options.level = 1;
    options.record = dir.path() / "pad.replay";
    VirtualPad pad;
    FirstStretch player{pad};
    options.eachLoop = [&](app::GameHost& host) { return player.step(host); };
    std::ostringstream out, err;
    ASSERT_EQ(app::play(options, out, err), 0) << err.str();
    pad.pullOut();
    EXPECT_GE(player.metres, FirstStretch::kStreetMetres) << "the trigger did not drive the truck\n"
                                                          << err.str();
    EXPECT_NE(err.str().find("game controller: Truck City test pad"), std::string::npos)
        << err.str();

    std::smatch hash;
    const std::string played = out.str();
    ASSERT_TRUE(std::regex_search(played, hash, std::regex("state hash ([0-9a-f]{16})"))) << played;
    std::ostringstream replayed, replayErr;
    EXPECT_EQ(runReplayCommand({options.record.string()}, replayed, replayErr), 0)
        << replayErr.str();
    EXPECT_EQ(replayed.str(), "state hash " + hash[1].str() + "\n");

    std::ostringstream shown, shownErr;  // and in the window, which takes no input of its own
    EXPECT_EQ(runReplayCommand({options.record.string(), "--window"}, shown, shownErr), 0)
        << shownErr.str();
    EXPECT_NE(shown.str().find("the end at 6.3 s, state hash " + hash[1].str()), std::string::npos)
        << shown.str();
}

// The gameplay scene of level 1 with the driving controls shown, and a pad's events read.
class PadInLevel : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        app::GameHostOptions options;
        options.storeFile = dir.path() / "settings.db";
        options.storeMessages = [](std::string_view) {};
        host = std::make_unique<app::GameHost>(options);
        game::StaticState::reset();
        host->engine().scenes().load("GamePlay");
        host->engine().runFrames(2, 0.02);
        game::GameManager* gm = game::GameManager::instance.get();
        ASSERT_TRUE(gm);
        gm->InsPnlOK();
        gm->EngineStartButton();
        host->engine().runFrames(60, 0.02);
        truck = engine::VehiclePackage::of(host->engine()).currentController();
        ASSERT_TRUE(truck && shown(gm->VehicleCanvasUI));
    }
    void readPad() {
        for (SDL_Event ev; SDL_PollEvent(&ev);) gamepad.event(ev);
        engine::Engine& e = host->engine();
        gamepad.update(e.activeScene(), &e.persistentScene(), 0.02);
    }

    app::TemporaryDirectory dir;
    std::unique_ptr<app::GameHost> host;
    std::vector<std::string> said;
    app::Gamepad gamepad{app::defaultPadBindings(),
                         [this](const std::string& m) { said.push_back(m); }};
    engine::VehicleController* truck = nullptr;
};

TEST_F(PadInLevel, ATriggerHoldsThePedalPartWayAndAPadPulledOutLetsGo) {
    VirtualPad pad;
    pad.plugIn();
    readPad();
    EXPECT_EQ(gamepad.connected(), 1u);
    pad.trigger(0.6f);
    readPad();
    EXPECT_GT(truck->throttle(), 0.4f);
    EXPECT_LT(truck->throttle(), 0.6f);
    pad.trigger(1);
    readPad();
    EXPECT_EQ(truck->throttle(), 1);
    pad.pullOut();
    readPad();
    EXPECT_EQ(gamepad.connected(), 0u);
    EXPECT_EQ(truck->throttle(), 0) << "a pad pulled out with the trigger in keeps no throttle";
}

TEST_F(PadInLevel, AKnockRumblesThePadOnce) {
    VirtualPad pad;
    pad.plugIn();
    readPad();
    engine::RigidBody* body = truck->object().find<engine::RigidBody>();
    ASSERT_TRUE(body);
    gamepad.feel(host->engine(), 0.02);
    EXPECT_EQ(pad.rumbles, 0);
    body->setVelocity({0, 0, 20});  // from standing to 70 km/h in a frame: something hit it
    gamepad.feel(host->engine(), 0.02);
    EXPECT_EQ(pad.rumbles, 1);
    gamepad.feel(host->engine(), 0.02);
    EXPECT_EQ(pad.rumbles, 1);
    pad.pullOut();
}

TEST(Gamepad, HardContactIsAKnockNoPedalMakes) {
    const double frame = 1.0 / 50;
    EXPECT_FALSE(app::hardContact({0, 0, 16}, {0, 0, 15.9f}, frame));  // the brakes at speed
    EXPECT_TRUE(app::hardContact({0, 0, 16}, {0, 0, 2}, frame));       // a wall
    EXPECT_TRUE(app::hardContact({0, 0, 0}, {3, 0, 0}, frame));        // hit from the side
    EXPECT_FALSE(app::hardContact({0, 0, 16}, {0, 0, 2}, 0));          // no time played
}

}  // namespace
