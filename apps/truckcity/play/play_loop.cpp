#include "apps/truckcity/play/play_loop.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include <SDL2/SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "apps/truckcity/command_line.hpp"
#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/play/frame_clock.hpp"
#include "apps/truckcity/play/frame_drawer.hpp"
#include "apps/truckcity/play/gamepad.hpp"
#include "apps/truckcity/play/keyboard.hpp"
#include "apps/truckcity/play/pointer_input.hpp"
#include "apps/truckcity/play/sdl_audio.hpp"
#include "apps/truckcity/play/window_trace.hpp"
#include "apps/truckcity/replay/window_recording.hpp"
#include "engine/core/text.hpp"
#include "engine/io/content_scenes.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/state/static_state.hpp"

namespace app {

namespace {

void explainNoWindow(const std::string& why, std::ostream& err) {
    err << "truckcity play: " << why << "\n"
        << "truckcity play: `truckcity run` plays a level without a window\n";
}

// The engine's hum follows the current truck: silent with the engine off.
void humOf(engine::Engine& e, SdlAudioBackend* audio) {
    if (!audio) return;
    engine::VehicleController* truck = engine::VehiclePackage::of(e).currentController();
    const bool running = truck && truck->engineRunning && truck->isActiveAndEnabled();
    const float speed = running ? std::abs(truck->speedKmh()) / std::max(1.0f, truck->maxSpeed) : 0;
    audio->setEngineHum(running ? 0.5f + 0.5f * truck->throttle() : 0, speed);
}

class Pictures {
public:
    Pictures(const PlayOptions& o, std::ostream& err) : options_(o), err_(err) {
        if (!o.framesDir.empty()) std::filesystem::create_directories(o.framesDir);
    }
    // After each frame drawn; false when the run is over.
    bool afterFrame(GameWindow& window, double played) {
        auto log = [this](const std::string& m) { err_ << "truckcity play: " << m << '\n'; };
        if (!options_.framesDir.empty() && played + 1e-9 >= nextFrame_) {
            const std::string name = engine::formatted("frame-%05d.png", ++frames_);
            savePicture(window, (std::filesystem::path(options_.framesDir) / name).string(), log);
            nextFrame_ += options_.every;
        }
        if (!options_.quitAfter || played + 1e-9 < *options_.quitAfter) return true;
        if (!options_.screenshot.empty()) ok_ = savePicture(window, options_.screenshot, log);
        return false;
    }
    bool ok() const { return ok_; }

private:
    const PlayOptions& options_;
    std::ostream& err_;
    double nextFrame_ = 0;
    int frames_ = 0;
    bool ok_ = true;
};

}  // namespace

int play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    auto log = [&err](const std::string& m) { err << "truckcity play: " << m << '\n'; };
    std::unique_ptr<GameWindow> window;
    try {
        WindowOptions w;
        w.width = options.width;
        w.height = options.height;
        w.fullscreen = options.fullscreen;
        w.openGlEs = options.openGlEs;
        window = std::make_unique<GameWindow>(w);
    } catch (const WindowError& e) {
        explainNoWindow(e.what(), err);
        return 1;
    }
    if (!window->fontProblem().empty()) log(window->fontProblem());
    SdlAudioBackend* audio = nullptr;
    GameHostOptions hostOptions;
    hostOptions.storeFile = options.store;
    hostOptions.desktop = !window->offscreen();
    hostOptions.logToStderr = options.trace;
    hostOptions.audioBackend = [&audio, &log]() -> std::unique_ptr<engine::AudioBackend> {
        auto backend = std::make_unique<SdlAudioBackend>(engine::findContentDir({}) / "audio", log);
        audio = backend.get();
        return backend;
    };
    GameHost host(hostOptions);
    std::unique_ptr<FrameDrawer> drawer;
    try {
        drawer = std::make_unique<FrameDrawer>(*window, log);
    } catch (const std::exception& e) {
        explainNoWindow(e.what(), err);
        return 1;
    }
    engine::Engine& e = host.engine();
    if (options.level) game::StaticState::LevelNo = *options.level - 1;
    const auto& names = e.scenes().names();
    const std::string first =
        options.scene.empty() ? (names.empty() ? "" : names.front()) : options.scene;
    if (!e.scenes().has(first)) {
        const auto near = nearestWord(first, names);
        err << "truckcity play: there is no scene '" << first << "'"
            << (near ? " (did you mean " + *near + "?)" : std::string()) << "; the scenes:";
        for (const std::string& n : names) err << ' ' << n;
        err << '\n';
        return 2;
    }
    WindowRecording recording(host, options.record, window->offscreen(),
                              engine::Random::kDefaultSeed, FrameClock::kFramesPerSecond, err);
    e.scenes().load(first);
    out << "truckcity play: " << window->glDescription()
        << (window->offscreen() ? ", offscreen" : "") << '\n';

    std::string keysProblem;
    Keyboard keyboard(readKeyBindings(keyBindingsFile(), keysProblem), log);
    if (!keysProblem.empty()) log(keysProblem);
    std::string padProblem;
    Gamepad pad(readPadBindings(keyBindingsFile(), padProblem), log);
    if (!padProblem.empty()) log(padProblem);
    Pictures pictures(options, err);
    PointerInput pointer;
    std::optional<WindowTrace> trace;
    if (options.trace) trace.emplace(err);
    FrameClock clock;
    auto last = std::chrono::steady_clock::now();
    double played = 0;
    for (bool open = true; open;) {
        if (options.eachLoop && !options.eachLoop(host)) open = false;
        for (SDL_Event ev; SDL_PollEvent(&ev);) {
            ImGui_ImplSDL2_ProcessEvent(&ev);
            pointer.event(ev, ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y);
            pad.event(ev);
            if (ev.type == SDL_QUIT) open = false;
            if (ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP)
                keyboard.key(SDL_GetKeyName(ev.key.keysym.sym), ev.type == SDL_KEYDOWN,
                             ev.key.repeat != 0, e.activeScene(), &e.persistentScene());
        }
        keyboard.holdWhatIsHeld(e.activeScene());
        const auto now = std::chrono::steady_clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        pad.update(e.activeScene(), &e.persistentScene(), real);
        // Offscreen, every run plays the same: one game frame a drawn frame.
        const int due = window->offscreen() ? 1 : clock.framesDue(real);
        for (int i = 0; i < due; ++i) e.frame(clock.step());
        played += due * clock.step();
        pad.feel(e, due * clock.step());
        // Exit on the main menu asks the application to quit: the store has every change.
        if (host.platform().application().quitRequested()) open = false;
        humOf(e, audio);
        const Pointer pointed = pointer.frame();
        drawer->draw(host, &pointed);
        if (trace) trace->afterFrame(e.activeScene(), drawer->touchable());
        if (!pictures.afterFrame(*window, played)) open = false;
        window->present();
        if (due == 0) SDL_Delay(1);
    }
    recording.finish(out);
    if (!host.saveBeforeQuit()) return kProgressUnsaved;
    return pictures.ok() ? 0 : 1;
}

}  // namespace app
