/*
 * Plays one level without a window by pressing the same buttons and pedal that a player would, and
 * prints a line whenever something visible changes. runRunCommand hands campaign arguments on and
 * otherwise parses into RunArgs for play. That sets up the host, starts any recording, reaches the
 * level directly or through the menus, dismisses the instructions, starts the engine and holds the
 * throttle. Frames go through one Reporter, also those of the walk through the menus, so no change
 * on screen is missed. The order matters: the truck and pedal are looked up only after the engine
 * button has been pressed.
 */
#include "apps/truckcity/run_command.hpp"

#include <cmath>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <sstream>

#include "apps/truckcity/campaign_command.hpp"
#include "apps/truckcity/campaign_pictures.hpp"
#include "apps/truckcity/command_line.hpp"
#include "apps/truckcity/front_end_run.hpp"
#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/replay/recorder.hpp"
#include "apps/truckcity/run_options.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "engine/media/audio.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicle/driving_control.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/static_state.hpp"
#include "game/state/stored_keys.hpp"

namespace {

struct RunArgs {
    int level = 1;
    int truck = 0;
    double driveSeconds = 5;
    std::filesystem::path store;
    bool headless = true;  // every run is: the window is `play`
    bool fromSplash = false;
    std::filesystem::path frames;  // a picture of each second reported, into this folder
    std::filesystem::path record;  // the run's replay
};

// The options are bound to the fields of r, and parsing writes into them, so r must outlive the
// returned command. A field whose option isn't given keeps its default from RunArgs.
std::unique_ptr<CLI::App> runOptions(RunArgs& r) {
    auto command = app::makeCommand(
        "truckcity run",
        "Plays level N (1 to 10, as the level list shows them) with truck V (0-based) headless:\n"
        "reads the instructions, starts the engine, drives ahead and reports what happens.\n"
        "Progress goes to a temporary store unless --store is given.");
    app::addHeadlessFlag(*command, r.headless);
    command->add_flag("--from-splash", r.fromSplash,
                      "start at the splash screen and go through the menus and the garage to "
                      "the level, pressing their buttons as a player would");
    command->add_option("--level", r.level, "the level, 1 to 10 (default 1)")
        ->type_name("N")
        ->check(CLI::Range(1, 10).description(""));
    app::addTruckOption(*command, r.truck);
    command
        ->add_option("--drive", r.driveSeconds,
                     "seconds to hold the throttle, up to 3600 (default 5)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.0, 3600.0).description(""));
    app::addStoreOption(*command, r.store);
    app::addRecordOption(*command, r.record);
    app::addFramesOption(*command, r.frames, "write a picture of each second reported into DIR");
    return command;
}

// A picture of each second reported, when asked for and an offscreen window can be had; the
// run goes on without them otherwise.
std::unique_ptr<app::CampaignPictures> picturesOfEachSecond(const std::filesystem::path& dir,
                                                            std::ostream& err) {
    if (dir.empty()) return nullptr;
    try {
        return std::make_unique<app::CampaignPictures>(dir, 1, err);
    } catch (const std::exception& e) {
        err << "truckcity run: no pictures (" << e.what() << ")\n";
        return nullptr;
    }
}

// What a player would notice, as one line; the run prints it whenever it changes.
std::string whatShows(engine::Engine& e) {
    // Reporter compares this text from frame to frame, so it must hold only things that change now
    // and then. A speed or a time in it would print a line for nearly every frame.
    std::ostringstream s;
    s << "scene " << (e.activeScene() ? e.activeScene()->name() : "(none)");
    // Scenes without a level manager are described by their name alone.
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm) return s.str();
    auto shown = [](engine::SceneObject* o) { return o && o->activeInHierarchy(); };
    const char* panelNames[] = {"fail panel", "pause panel", "complete panel"};
    // The names go by position in gm->panels, so their order must match it; a shorter list is read
    // as far as it goes and a longer one only up to the third.
    for (std::size_t i = 0; i < gm->panels.size() && i < 3; ++i)
        if (shown(gm->panels[i])) s << ", " << panelNames[i];
    // LevelNo counts from 0. A negative one turns into a huge unsigned number and fails the bounds
    // test below instead of indexing the list.
    const auto level = static_cast<std::size_t>(game::StaticState::LevelNo);
    if (level < gm->InsPanels.size() && shown(gm->InsPanels[level])) s << ", instructions";
    if (shown(gm->Loading)) s << ", loading";
    if (shown(gm->Adsloading)) s << ", ad loading";
    if (shown(gm->VehicleCanvasUI)) s << ", driving controls";
    // Without std::fixed the precision counts significant digits, so 0.756 shows as 0.76 and full
    // volume as 1.
    if (auto* audio = e.findService<engine::Audio>())
        s << ", volume " << std::setprecision(2) << audio->listenerVolume();
    if (auto* v = engine::VehiclePackage::of(e).currentController())
        s << ", engine " << (v->engineRunning ? "running" : "off");
    return s.str();
}

// Runs the engine's frames and prints what shows whenever it differs from the last line printed.
// The first frame always prints, because last_ starts empty and the text never is.
class Reporter {
public:
    Reporter(engine::Engine& e, std::ostream& out) : engine_(e), out_(out) {}
    void frame(double dt) {
        engine_.frame(dt);
        const std::string now = whatShows(engine_);
        if (now != last_) {
            out_ << std::fixed << std::setprecision(2) << std::setw(7) << engine_.time().time
                 << " s  " << now << '\n';
            last_ = now;
        }
    }
    void seconds(double s, double dt) {
        // Rounds up to whole frames: at 60 a second, 0.51 s is 30.6 frames and runs 31. The small
        // subtraction keeps a division that lands a hair above a whole number, such as
        // 30.0000000000001, from costing an extra frame.
        for (int i = 0, n = static_cast<int>(std::ceil(s / dt - 1e-9)); i < n; ++i) frame(dt);
    }

private:
    engine::Engine& engine_;
    std::ostream& out_;
    std::string last_;
};

// The button may sit on the object itself or on its first child; nothing deeper is tried. A null
// object, a missing button or a click that isn't taken is reported as "nothing happens", and the
// run goes on.
bool press(engine::SceneObject* object, const char* what, std::ostream& out) {
    engine::Button* button = object ? object->find<engine::Button>() : nullptr;
    if (!button && object && object->childCount() > 0)
        button = object->child(0).find<engine::Button>();
    const bool clicked = button && button->click();
    out << "        player presses " << what << (clicked ? "" : " (nothing happens)") << '\n';
    return clicked;
}

// The on-screen throttle among the driving controls.
engine::DrivingControl* throttlePedal(const game::GameManager& gm) {
    if (!gm.VehicleCanvasUI) return nullptr;
    // The search covers the whole scene, so the ancestor test is what keeps out a throttle that
    // belongs to some other canvas. The first match is taken.
    for (engine::DrivingControl* c : gm.scene().findAll<engine::DrivingControl>())
        if (c->input == "throttle" && c->object().isDescendantOf(*gm.VehicleCanvasUI)) return c;
    return nullptr;
}

int play(const RunArgs& args, std::ostream& out, std::ostream& err) {
    // Must come before the host, since locals are destroyed in reverse order and the host's store
    // file may lie in this directory.
    std::optional<app::TemporaryDirectory> temporary;
    if (args.store.empty()) temporary.emplace();
    app::GameHostOptions options;
    options.storeFile = args.store.empty() ? temporary->path() / "settings.db" : args.store;
    options.storeMessages = [&err](std::string_view m) { err << m << '\n'; };
    app::GameHost host(options);
    engine::Engine& e = host.engine();
    out << "level " << args.level << " (index " << args.level - 1 << "), truck " << args.truck
        << ", headless at 60 frames a second" << (args.fromSplash ? ", from the splash" : "")
        << '\n';

    Reporter report(e, out);
    const double dt = 1.0 / 60;
    // The main menu would have set the volume on the way to the level; this run skips the
    // menus. Before the recording begins: the store it starts from holds it.
    if (!args.fromSplash && !host.store().hasKey(game::keys::Muics))
        host.store().setFloat(game::keys::Muics, 1.0f);
    const std::unique_ptr<app::RunRecorder> recorder =
        app::startRecording(host, args.record, engine::Random::kDefaultSeed, 60, err);
    // A null recorder is normal when no file was asked for. When one was, the run stops here
    // instead of playing on without its replay.
    if (!args.record.empty() && !recorder) return 1;
    if (args.fromSplash) {
        // The walk gets its frames from this callback, so the menus are reported like the level.
        // The level goes in as an index: --level 3 is passed as 2.
        if (!app::walkFromSplash(
                e, [&] { report.frame(dt); }, dt, {.truck = args.truck, .level = args.level - 1},
                600, out, err))
            return 1;
    } else {
        // Both are set before the load so that the scene starts with the chosen level and truck
        // already in place.
        game::StaticState::LevelNo = args.level - 1;
        game::StaticState::_index = args.truck;
        e.scenes().load("GamePlay");
    }
    // The manager is looked up only after a second of frames, which gives the loaded scene time to
    // come up.
    report.seconds(1, dt);
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm) {
        err << "truckcity run: the gameplay scene has no level manager\n";
        return 1;
    }
    // Read back from the game instead of from args, so that the panel pressed is the one for the
    // level the game is really in.
    const auto level = static_cast<std::size_t>(game::StaticState::LevelNo);
    press(level < gm->InsPanels.size() ? gm->InsPanels[level] : nullptr, "OK on the instructions",
          out);
    report.seconds(0.5, dt);
    press(gm->EngineButton, "the engine start button", out);
    report.seconds(1.5, dt);

    engine::VehicleController* truck = engine::VehiclePackage::of(e).currentController();
    engine::DrivingControl* throttle = throttlePedal(*gm);
    if (!truck || !throttle) {
        err << "truckcity run: no truck is ready to drive, or no throttle pedal is on screen\n";
        return 1;
    }
    // Taken before the throttle goes down. The distances reported are straight lines from here, so
    // a truck that drives a loop shows less than it has covered.
    const engine::Vec3 from = truck->object().position();
    const auto pictures = picturesOfEachSecond(args.frames, err);
    out << "        player holds the throttle pedal for " << args.driveSeconds << " s\n";
    throttle->hold();
    // The last step takes what is left: 2.5 s gives three rounds of 1, 1 and 0.5 s, each with its
    // own report and picture. With 0 s the loop is skipped, and the pedal is pressed and let go
    // without a frame between.
    for (int second = 1; second <= static_cast<int>(std::ceil(args.driveSeconds)); ++second) {
        report.seconds(std::min(1.0, args.driveSeconds - (second - 1)), dt);
        // As a player would: pay at a toll lane, and put a thumb back on the pedal once the
        // level's scripts give the controls back (hiding them let go of it).
        if (gm->payTaxPnl && gm->payTaxPnl->activeInHierarchy())
            press(gm->payTaxPnl, "pay at the toll", out);
        // The pedal must be active as well as let go: while the controls are hidden there is
        // nothing to press, so the run waits for a later second.
        if (!throttle->held() && throttle->object().activeInHierarchy()) {
            out << "        player holds the throttle pedal again\n";
            throttle->hold();
        }
        out << std::fixed << std::setprecision(2) << std::setw(7) << e.time().time << " s  "
            << std::setprecision(1) << truck->speedKmh() << " km/h, "
            << engine::distance(from, truck->object().position()) << " m from the start\n";
        if (pictures) pictures->afterFrame(host, second);
    }
    // The pedal goes up before the closing line and the state hash, and no frame runs after it.
    throttle->release();
    out << "done: " << whatShows(e) << '\n';
    if (recorder) out << "state hash " << app::hashText(recorder->finish()) << '\n';
    // Progress that can't be saved gives its own exit status, even though the level was played to
    // the end.
    return host.saveBeforeQuit() ? 0 : app::kProgressUnsaved;
}

}  // namespace

int runRunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Asked before anything is parsed, because the campaign command reads the arguments itself.
    if (wantsCampaign(args)) return runCampaignCommand(args, out, err);
    RunArgs parsed;
    const auto command = runOptions(parsed);
    // A status here means that the command ends now with that result; an empty one means carry on
    // and play.
    if (auto status = app::parseCommand(*command, args, out, err, 2)) return *status;
    return play(parsed, out, err);
}
