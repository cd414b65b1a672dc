/*
 * Plays a recorded run back in a window by feeding its inputs to a fresh game host. Each turn of
 * the loop reads the keys, turns the real time passed into a number of fixed game frames, runs
 * them, and then draws once. After each frame the feed applies what is due next and may report
 * that the game no longer matches the run, which ends the loop. The Speed object only changes how
 * many frames are due, not the length of a frame.
 */
#include "apps/truckcity/replay/replay_window.hpp"

#include <algorithm>
#include <chrono>
#include <optional>

#include <SDL2/SDL.h>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/play/frame_clock.hpp"
#include "apps/truckcity/play/frame_drawer.hpp"
#include "apps/truckcity/play/sdl_audio.hpp"
#include "apps/truckcity/replay/replay_feed.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "driver/state_hash.hpp"
#include "engine/io/content_scenes.hpp"

namespace app {

namespace {

constexpr double kSlowest = 0.25, kFastest = 8;

// Space, + and -: what the one watching may do.
class Speed {
public:
    // The factor moves by doubling and halving, so from 1 it goes 2, 4, 8 or 0.5, 0.25 and stops
    // there. The keys work during a pause too, and the new factor shows once it ends.
    void key(SDL_Keycode key) {
        if (key == SDLK_SPACE) paused_ = !paused_;
        if (key == SDLK_PLUS || key == SDLK_EQUALS || key == SDLK_KP_PLUS || key == SDLK_UP)
            factor_ = std::min(kFastest, factor_ * 2);
        if (key == SDLK_MINUS || key == SDLK_KP_MINUS || key == SDLK_DOWN)
            factor_ = std::max(kSlowest, factor_ / 2);
    }
    // A pause is a speed of 0; factor_ is left alone so that Space brings the former speed back.
    double now() const { return paused_ ? 0 : factor_; }

private:
    bool paused_ = false;
    double factor_ = 1;
};

std::string title(const Speed& speed, double gameTime) {
    char text[96];
    std::snprintf(text, sizeof text, "Truck City replay: %.1f s%s", gameTime,
                  speed.now() == 0 ? ", paused" : "");
    std::string t = text;
    // to_string writes six decimals, so a quarter is "0.250000" and its first four characters give
    // "0.25"; 2 becomes "2.00".
    if (speed.now() != 0 && speed.now() != 1) t += ", x" + std::to_string(speed.now()).substr(0, 4);
    return t;
}

}  // namespace

int playReplay(const Replay& replay, const std::filesystem::path& store, std::ostream& out,
               std::ostream& err) {
    // The window comes first, so a machine that can't open one gets its message before a store or
    // a game is set up.
    std::unique_ptr<GameWindow> window;
    try {
        window = std::make_unique<GameWindow>(WindowOptions{});
    } catch (const WindowError& e) {
        err << "truckcity replay: " << e.what() << "\n";
        return 1;
    }
    // Declared before the host so that it is destroyed after it: the host's store file lies in
    // this directory when no store is given.
    std::optional<TemporaryDirectory> temporary;
    if (store.empty()) temporary.emplace();
    auto log = [&err](const std::string& m) { err << "truckcity replay: " << m << '\n'; };
    GameHostOptions options;
    options.storeFile = store.empty() ? temporary->path() / "settings.db" : store;
    options.storeMessages = [&err](std::string_view m) { err << m << '\n'; };
    // A plain pointer to a backend that the returned unique_ptr owns. It stays null unless the
    // factory runs, hence the test in the loop.
    SdlAudioBackend* audio = nullptr;
    options.audioBackend = [&audio, log]() -> std::unique_ptr<engine::AudioBackend> {
        auto backend = std::make_unique<SdlAudioBackend>(engine::findContentDir({}) / "audio", log);
        audio = backend.get();
        return backend;
    };
    engine::VehicleSoundReader truckSound;
    GameHost host(options);
    standOn(host, replay.header);
    FrameDrawer drawer(*window, log);
    ReplayFeed feed(host, replay);
    FrameClock clock(replay.header.framesPerSecond);
    Speed speed;
    const Pointer away{-1e6f, -1e6f, false};  // the mouse plays no part
    // What is due at the very start must be in place before the first frame runs.
    std::optional<std::string> problem = feed.applyDue();
    auto last = std::chrono::steady_clock::now();
    for (bool open = true; open && !problem && !feed.over();) {
        for (SDL_Event ev; SDL_PollEvent(&ev);) {
            if (ev.type == SDL_QUIT) open = false;
            if (ev.type == SDL_KEYDOWN) speed.key(ev.key.keysym.sym);
        }
        const auto now = std::chrono::steady_clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // An offscreen window runs one frame a turn whatever the clock or the speed says, so a
        // replay there doesn't wait for real time.
        const int due = window->offscreen() ? 1 : clock.framesDue(real, speed.now());
        // Both tests are repeated for every frame: at high speed several are due in one turn, and
        // none may run past the end or past the first mismatch.
        for (int i = 0; i < due && !problem && !feed.over(); ++i) {
            host.engine().frame(clock.step());
            problem = feed.applyDue();
        }
        if (audio)
            audio->hearCurrentTruck(host.engine(), truckSound,
                                    static_cast<float>(due * clock.step()));
        SDL_SetWindowTitle(window->sdl(), title(speed, host.engine().time().time).c_str());
        drawer.draw(host, &away);
        window->present();
        // With no frame due, as in a pause, this short sleep keeps the loop from taking a whole
        // processor core.
        if (due == 0) SDL_Delay(1);
    }
    if (problem) {
        err << "truckcity replay: the game parted from the run " << *problem << '\n';
        return 1;
    }
    // Closing the window early is no failure: the time and the hash then describe the point
    // reached, and the result is still 0.
    out << "truckcity replay: " << (feed.over() ? "the end" : "closed") << " at "
        << host.engine().time().time << " s, state hash "
        << hashText(driver::stateHash(host.engine(), host.store())) << '\n';
    return 0;
}

}  // namespace app
