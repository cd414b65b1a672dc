/*
 * Runs the game in a window from opening to exit code. play() opens a session, lets the frame pump
 * call its frame() until that returns false, then closes it. Each frame drains SDL's events into
 * the input objects, steps the game by however many fixed steps the elapsed time is worth, updates
 * the sound, and draws once. Played time counts game steps, not the wall clock, and decides when
 * pictures are taken and when the run ends. A wish to stop only clears a flag, so the frame in
 * hand is still finished, drawn and shown.
 */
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
#include "apps/truckcity/play/fingers.hpp"
#include "apps/truckcity/play/frame_clock.hpp"
#include "apps/truckcity/play/frame_drawer.hpp"
#include "apps/truckcity/play/frame_pump.hpp"
#include "apps/truckcity/play/gamepad.hpp"
#include "apps/truckcity/play/keyboard.hpp"
#include "apps/truckcity/play/pointer_input.hpp"
#include "apps/truckcity/play/sdl_audio.hpp"
#include "apps/truckcity/play/window_trace.hpp"
#include "apps/truckcity/replay/window_recording.hpp"
#include "engine/core/text.hpp"
#include "engine/io/content_scenes.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/state/static_state.hpp"

namespace app {

namespace {

void explainNoWindow(const std::string& why, std::ostream& err) {
    err << "truckcity play: " << why << "\n"
        << "truckcity play: `truckcity run` plays a level without a window\n";
}

// Writes the pictures a run was asked for and ends it when its time is up. It keeps a reference to
// the options, which must outlive it.
class Pictures {
public:
    Pictures(const PlayOptions& o, std::ostream& err) : options_(o), err_(err) {
        if (!o.framesDir.empty()) std::filesystem::create_directories(o.framesDir);
    }
    // After each frame drawn; false when the run is over.
    bool afterFrame(GameWindow& window, double played) {
        auto log = [this](const std::string& m) { err_ << "truckcity play: " << m << '\n'; };
        // `played` is a sum of many small steps and may land a hair under a whole second; the 1e-9
        // keeps such a picture from slipping to the next frame. With nextFrame_ at 0, the first
        // drawn frame is pictured.
        if (!options_.framesDir.empty() && played + 1e-9 >= nextFrame_) {
            const std::string name = engine::formatted("frame-%05d.png", ++frames_);
            savePicture(window, (std::filesystem::path(options_.framesDir) / name).string(), log);
            // Moved on from the planned time, not from `played`, so lateness does not add up. At
            // most one picture is written a call: if a slow frame passes two due times, the second
            // is written after the next draw.
            nextFrame_ += options_.every;
        }
        // Without quitAfter this never ends the run, and the screenshot below is never written;
        // runPlayCommand() therefore sets a time whenever a screenshot is asked for.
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

// One opened window with its game: everything a frame needs, kept on the heap so that the
// browser's frame callback can go on calling frame() after play() has handed over.
class PlaySession {
public:
    PlaySession(const PlayOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err), pictures_(options_, err) {}

    // Opens the window and the first scene; 0 when it could, else the exit code (the reason
    // is on `err`).
    int open();
    // One frame: events into inputs, a frame of the game, a frame drawn. False once the
    // window closes or the run is over. The native loop and the browser's frame callback
    // both call it (frame_pump.hpp).
    bool frame();
    // Ends the run once the frames stop: the replay finished, the progress saved; the exit code.
    int close();

private:
    void log(const std::string& m) { err_ << "truckcity play: " << m << '\n'; }

    // A copy, so the session doesn't depend on the caller's options. It stands before pictures_,
    // which is built with a reference to it; members are initialised in this order and destroyed
    // in reverse, so the drawer also goes before the window it draws on.
    const PlayOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<GameWindow> window_;
    // Not owned: open() notes it when the host asks for its audio backend. Null until then, which
    // frame() checks.
    SdlAudioBackend* audio_ = nullptr;
    engine::VehicleSoundReader vehicleSound_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<FrameDrawer> drawer_;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Gamepad> pad_;
    std::unique_ptr<WindowRecording> recording_;
    FrameClock clock_;
    PointerInput pointer_;
    Fingers fingers_;
    std::optional<WindowTrace> trace_;
    Pictures pictures_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    double played_ = 0;
};

// The order matters: the drawer needs the window, and the recording needs the host and must exist
// before the first scene loads. Any failure returns at once, leaving later members null, so
// frame() and close() may only follow a 0.
int PlaySession::open() {
    auto log = [this](const std::string& m) { this->log(m); };
    Fingers::turnOffTouchMouse();
    try {
        WindowOptions w;
        w.width = options_.width;
        w.height = options_.height;
        w.fullscreen = options_.fullscreen;
        w.openGlEs = options_.openGlEs;
        window_ = std::make_unique<GameWindow>(w);
    } catch (const WindowError& e) {
        explainNoWindow(e.what(), err_);
        return 1;
    }
    if (!window_->fontProblem().empty()) log(window_->fontProblem());
    GameHostOptions hostOptions;
    hostOptions.storeFile = options_.store;
    hostOptions.desktop = !window_->offscreen();
    hostOptions.logToStderr = options_.trace;
    hostOptions.openWebPage = options_.openWebPage;
    hostOptions.afterStoreWrite = options_.afterStoreWrite;
    // The raw pointer is taken before ownership passes to the caller, since the unique_ptr is
    // empty afterwards.
    hostOptions.audioBackend = [this, log]() -> std::unique_ptr<engine::AudioBackend> {
        auto backend = std::make_unique<SdlAudioBackend>(engine::findContentDir({}) / "audio", log);
        audio_ = backend.get();
        return backend;
    };
    host_ = std::make_unique<GameHost>(hostOptions);
    try {
        drawer_ = std::make_unique<FrameDrawer>(*window_, log);
    } catch (const std::exception& e) {
        explainNoWindow(e.what(), err_);
        return 1;
    }
    engine::Engine& e = host_->engine();
    // The game counts levels from 0, so --level 1 stores 0 and --level 10 stores 9. Set before the
    // scene loads, so that the scene starts with it.
    if (options_.level) game::StaticState::LevelNo = *options_.level - 1;
    const auto& names = e.scenes().names();
    const std::string first =
        options_.scene.empty() ? (names.empty() ? "" : names.front()) : options_.scene;
    // Also catches an empty scene list, where `first` is empty, so load() is called only with a
    // name the game has.
    if (!e.scenes().has(first)) {
        const auto near = nearestWord(first, names);
        err_ << "truckcity play: there is no scene '" << first << "'"
             << (near ? " (did you mean " + *near + "?)" : std::string()) << "; the scenes:";
        for (const std::string& n : names) err_ << ' ' << n;
        err_ << '\n';
        return 2;
    }
    recording_ = std::make_unique<WindowRecording>(*host_, options_.record, window_->offscreen(),
                                                   engine::Random::kDefaultSeed,
                                                   FrameClock::kFramesPerSecond, err_);
    e.scenes().load(first);
    out_ << "truckcity play: " << window_->glDescription()
         << (window_->offscreen() ? ", offscreen" : "") << '\n';

    std::string keysProblem;
    keyboard_ = std::make_unique<Keyboard>(readKeyBindings(keyBindingsFile(), keysProblem), log);
    if (!keysProblem.empty()) log(keysProblem);
    std::string padProblem;
    pad_ = std::make_unique<Gamepad>(readPadBindings(keyBindingsFile(), padProblem), log);
    if (!padProblem.empty()) log(padProblem);
    if (options_.trace) trace_.emplace(err_);
    // Taken again after the loading, or the first frame would count all of that as elapsed time.
    last_ = std::chrono::steady_clock::now();
    if (options_.started) options_.started(*host_, *drawer_);
    return 0;
}

bool PlaySession::frame() {
    engine::Engine& e = host_->engine();
    bool open = true;
    // Runs before the events are polled, so input it posts to SDL's queue is read in this same
    // frame.
    if (options_.eachLoop && !options_.eachLoop(*host_)) open = false;
    // Every event is offered to all the readers and the queue is emptied before the game steps, so
    // each of the frame's steps sees the same, latest input.
    for (SDL_Event ev; SDL_PollEvent(&ev);) {
        ImGui_ImplSDL2_ProcessEvent(&ev);
        pointer_.event(ev, ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y);
        fingers_.take(ev, ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y);
        pad_->event(ev);
        if (ev.type == SDL_QUIT) open = false;
        if (ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP)
            keyboard_->key(SDL_GetKeyName(ev.key.keysym.sym), ev.type == SDL_KEYDOWN,
                           ev.key.repeat != 0, e.activeScene(), &e.persistentScene());
    }
    // After the last key event, so a key released in this frame is no longer counted as down.
    keyboard_->holdWhatIsHeld(e.activeScene());
    const auto now = std::chrono::steady_clock::now();
    const double real = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    pad_->update(e.activeScene(), &e.persistentScene(), real);
    // Offscreen, every run plays the same: one game frame a drawn frame.
    const int due = window_->offscreen() ? 1 : clock_.framesDue(real);
    for (int i = 0; i < due; ++i) e.frame(clock_.step());
    played_ += due * clock_.step();
    pad_->feel(e, due * clock_.step());
    // Exit on the main menu asks the application to quit: the store has every change.
    if (host_->platform().application().quitRequested()) open = false;
    if (audio_) audio_->hearCurrentTruck(e, vehicleSound_, static_cast<float>(due * clock_.step()));
    // Taken once a drawn frame, not once a game step: each call may use up a waiting press or
    // release, and the drawing below is what gets to see it.
    const Pointer pointed = pointer_.frame();
    drawer_->overlay().setOtherFingers(fingers_.others());
    drawer_->draw(*host_, &pointed);
    if (trace_) {
        trace_->afterFrame(e.activeScene(), drawer_->touchable());
        const engine::VehiclePackage* package = engine::VehiclePackage::find(e);
        trace_->driving(package ? package->currentController() : nullptr, e.time().time);
    }
    // Before present(), because OpenGL leaves the back buffer's content undefined once it has been
    // swapped.
    if (!pictures_.afterFrame(*window_, played_)) open = false;
    window_->present();
    // With no step due, a millisecond's rest keeps the loop from using a whole processor core just
    // to wait.
    if (due == 0) SDL_Delay(1);
    return open;
}

// The replay is finished first, so it is written even if the save then fails. Unsaved progress
// outranks a failed picture in the exit code.
int PlaySession::close() {
    recording_->finish(out_);
    if (!host_->saveBeforeQuit()) return kProgressUnsaved;
    return pictures_.ok() ? 0 : 1;
}

}  // namespace

// The lambda holds its own share of the session, so the session lives as long as the pump keeps
// the callback, even past this function. A failed open() returns before close(), which would use a
// recording that may not exist.
int play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    auto session = std::make_shared<PlaySession>(options, out, err);
    if (const int failed = session->open()) return failed;
    pumpFrames([session] { return session->frame(); });
    return session->close();
}

}  // namespace app
