/*
 * Plays the asked levels one after another on one engine and gathers a row for each. play() loops
 * over the levels: openLevel() brings one up, a LevelDriver then acts after each frame until it
 * has a result, and playLevel() turns that into a row. The frames all run through frame(), which
 * also checks the screen; a breach stored in breach_ ends the loops and with them the campaign.
 * Levels count from 1 in options and rows, but from 0 in StaticState::LevelNo and the LevelDriver.
 */
#include "driver/campaign.hpp"

#include <chrono>
#include <optional>
#include <ostream>

#include "driver/hands.hpp"
#include "driver/progress.hpp"
#include "driver/screen_check.hpp"
#include "driver/state_hash.hpp"
#include "driver/trip_meter.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/text.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/ui/button.hpp"
#include "game/frontend/front_end_walk.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/list_entry.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/static_state.hpp"

namespace driver {

namespace {

using Clock = std::chrono::steady_clock;

const std::string kFirstScene = "Splash";  // the scene the game opens with
constexpr int kMenuSeconds = 120;          // of game time, from the splash to the level

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Entry 2 is the same panel whose showing LevelDriver takes as completion. Null while no
// GameManager stands, which shown() and buttonCalling() both accept.
engine::SceneObject* completePanel() {
    const game::GameManager* manager = game::GameManager::instance.get();
    return manager ? game::entryOrNull(manager->panels, 2) : nullptr;
}

// The button among the panel's children that calls `operation`.
engine::SceneObject* buttonCalling(engine::SceneObject* panel, std::string_view operation) {
    // Looks at direct children only and returns the child, not its Button, since press() takes an
    // object. A null result makes press() return false.
    if (!panel) return nullptr;
    for (engine::SceneObject* child : panel->children())
        if (const auto* b = child->find<engine::Button>(); b && b->operation == operation)
            return child;
    return nullptr;
}

// Good for one play() only: rows pile up in result_ and breach_ is never cleared, so
// playCampaign() builds a fresh one for each call.
class Campaign {
public:
    Campaign(engine::Engine& engine, engine::StoredSettings& store, const CampaignOptions& o,
             std::ostream& out)
        : engine_(engine), store_(store), options_(o), progress_(out, o.terminal) {}

    CampaignResult play() {
        // Seeded once per campaign, not per level: what a level draws depends on the levels played
        // before it, so level 5 alone and level 5 after 1 to 4 can run differently.
        engine_.random().seed(options_.seed);
        const Clock::time_point began = Clock::now();
        // The engine may have run before, as when the soak plays many campaigns on one engine, so
        // game time is counted from here and not from zero.
        const double gameBegan = engine_.time().time;
        bool previousCompleted = false;
        for (int level = options_.firstLevel; level <= options_.lastLevel && !breach_; ++level) {
            result_.rows.push_back(playLevel(level, previousCompleted));
            previousCompleted = result_.rows.back().result == LevelResult::Completed;
        }
        progress_.finish();
        result_.gameSeconds = engine_.time().time - gameBegan;
        result_.wallSeconds = secondsSince(began);
        result_.stateHash = stateHash(engine_, store_);
        return result_;
    }

private:
    // One frame, then the screen it shows; the first breach ends the campaign.
    void frame() {
        // A fixed step, 0.02 s at 50 frames per second, keeps game time independent of the
        // machine's speed. framesPerSecond must be above zero, as the progress line also divides
        // by it.
        engine_.frame(1.0 / options_.framesPerSecond);
        if (options_.afterFrame) options_.afterFrame(engine_.time().time);
        if (!breach_) breach_ = screen_.afterFrame(engine_, level_);
    }

    // After a completed level the complete panel's next button loads the next one; otherwise
    // the game starts again from the splash screen and the menus lead to the level. Returns
    // how the level was opened when that was not the player's way.
    std::string openLevel(int level, bool afterCompleted) {
        const int index = level - 1;
        // For level 3 after a completed level 2, index is 2, so LevelNo must still be 1. press()
        // stands last because it acts on the game and must not happen when the other conditions
        // fail.
        if (afterCompleted && game::StaticState::LevelNo == index - 1 &&
            press(buttonCalling(completePanel(), "Next"))) {
            // Until the new scene stands, with its own complete panel hidden.
            for (int i = 0; i < options_.framesPerSecond * 10 && !breach_; ++i) {
                // At most 500 frames at 50 per second. If the level has not come up by then,
                // control falls through to the splash screen route below.
                frame();
                if (game::GameManager::instance.get() && !shown(completePanel()) &&
                    game::StaticState::LevelNo == index)
                    return "";
            }
        }
        engine_.scenes().load(kFirstScene);
        game::frontend::FrontEndWalk walk(engine_, {.truck = options_.truck, .level = index});
        std::string pressed = "watching the splash screen";
        for (int i = 0; i < options_.framesPerSecond * kMenuSeconds && !breach_; ++i) {
            frame();
            if (auto press = walk.step()) pressed = "pressed " + *press;
            if (walk.state() == game::frontend::FrontEndWalk::State::Arrived &&
                game::GameManager::instance.get())
                return "";
            if (walk.state() == game::frontend::FrontEndWalk::State::Stuck) break;
            if (i % options_.framesPerSecond == 0)
                progress_.show(levelHead(level) + "menus: " + pressed, "");
        }
        // As the level list itself opens a level: the level number, then the gameplay scene.
        game::StaticState::LevelNo = index;
        game::StaticState::_index = options_.truck;
        engine_.scenes().load(std::string(game::scenes::GamePlay));
        frame();
        // The walk's own problem if it got stuck, otherwise the last button pressed, which shows
        // how far the menus got.
        const std::string why = walk.state() == game::frontend::FrontEndWalk::State::Stuck
                                    ? walk.problem()
                                    : "the menus did not lead to it after " + pressed;
        return why + "; opened directly";
    }

    static std::string levelHead(int level) { return engine::formatted("level %2d  ", level); }

    LevelRow playLevel(int level, bool afterCompleted) {
        const Clock::time_point began = Clock::now();
        level_ = level;
        const std::string opened = openLevel(level, afterCompleted);
        if (options_.levelBegins) options_.levelBegins(level);
        // Made once the level is open, so the menus use up none of the level's budget.
        LevelDriver driver(engine_, level - 1, options_.levelBudgetSeconds);
        TripMeter trip;
        int frames = 0;
        while (!driver.finished() && !breach_) {
            frame();
            driver.afterFrame();
            measure(trip);
            if (++frames % options_.framesPerSecond == 0 || driver.finished())
                showProgress(level, driver);
        }
        LevelRow row;
        row.level = level;
        // A breach outranks what the driver found, which may still be Playing because the loop was
        // cut short.
        row.result = breach_ ? LevelResult::ScreenBreach : driver.result();
        // Game time runs from the making of the driver, but wall time from before the level was
        // opened, so only the wall time includes the menus.
        row.gameSeconds = driver.elapsed();
        row.wallSeconds = secondsSince(began);
        row.cashAfter = store_.getInt("TotalCash");
        row.metresDriven = trip.metres();
        row.turningDegrees = trip.turningDegrees();
        row.detail = breach_ ? *breach_ : driver.detail();
        row.opened = opened;
        if (options_.levelEnds) options_.levelEnds(row);
        return row;
    }

    // The player's truck, not the forklift the level may hand the controls to.
    static void measure(TripMeter& trip) {
        const game::GameManager* manager = game::GameManager::instance.get();
        if (const engine::SceneObject* truck = manager ? manager->playerVehicle() : nullptr)
            trip.sample(truck->position(), truck->rotation());
    }

    void showProgress(int level, const LevelDriver& driver) {
        const std::string figures = engine::formatted("%7.1f s  %6.0f m to go", driver.elapsed(),
                                                      static_cast<double>(driver.metresToGo()));
        const std::string what = driver.finished() ? toString(driver.result()) : driver.doing();
        progress_.show(levelHead(level) + what, figures);
    }

    engine::Engine& engine_;
    engine::StoredSettings& store_;
    CampaignOptions options_;
    ProgressLine progress_;
    CampaignResult result_;
    ScreenCheck screen_;
    int level_ = 0;  // the level being opened or played
    std::optional<std::string> breach_;
};

}  // namespace

bool CampaignResult::allCompleted() const {
    for (const LevelRow& row : rows)
        if (row.result != LevelResult::Completed) return false;
    // A campaign that played no level does not count as completed.
    return !rows.empty();
}

CampaignResult playCampaign(engine::Engine& engine, engine::StoredSettings& store,
                            const CampaignOptions& options, std::ostream& out) {
    return Campaign(engine, store, options, out).play();
}

void printTable(const CampaignResult& result, std::ostream& out) {
    out << "level  result          game time   wall time  cash after    driven   turning\n";
    for (const LevelRow& row : result.rows)
        out << engine::formatted("%5d  %-14s %9.1f s %9.2f s  %10d  %6.0f m  %4.0f deg\n",
                                 row.level, toString(row.result), row.gameSeconds, row.wallSeconds,
                                 row.cashAfter, row.metresDriven, row.turningDegrees);
    for (const LevelRow& row : result.rows) {
        if (!row.opened.empty()) out << "level " << row.level << ": " << row.opened << '\n';
        if (!row.detail.empty()) out << "level " << row.level << ": " << row.detail << '\n';
    }
    // 600 s of game time in 12 s of wall time prints as 50x; a zero wall time gives 0 instead of a
    // division by zero.
    const double ratio = result.wallSeconds > 0 ? result.gameSeconds / result.wallSeconds : 0;
    out << engine::formatted(
        "%zu levels, %.1f s game time in %.2f s wall time (%.0fx); state hash %016llx\n",
        result.rows.size(), result.gameSeconds, result.wallSeconds, ratio,
        static_cast<unsigned long long>(result.stateHash));
}

}  // namespace driver
