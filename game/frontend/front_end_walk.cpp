/*
 * Walks the menus to a chosen truck and level by clicking the buttons on screen. Each call of
 * step() looks at the active scene and makes at most one accepted click, returning its
 * description, or nullopt when there is nothing to press yet. pressedOnce_ and triedToBuy_ carry
 * what was done from step to step within a scene. Ending in Arrived or Stuck also returns nullopt,
 * so the caller has to read the state to tell these from waiting.
 */
#include "game/frontend/front_end_walk.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"
#include "game/frontend/garage_purchase.hpp"
#include "game/frontend/level_selection.hpp"
#include "game/frontend/main_manu.hpp"
#include "game/frontend/vehicle_selection.hpp"
#include "game/state/cash.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/static_state.hpp"

namespace game::frontend {

FrontEndWalk::FrontEndWalk(engine::Engine& engine, Goal goal) : engine_(engine), goal_(goal) {}

std::optional<std::string> FrontEndWalk::step() {
    const engine::Scene* scene = engine_.activeScene();
    if (state_ != State::Walking || !scene) return std::nullopt;
    // A new scene name gives a fresh allowance of presses; without the reset the press on the main
    // menu would block the garage.
    if (scene->name() != scene_) {
        scene_ = scene->name();
        pressedOnce_ = false;
        triedToBuy_ = false;
    }
    if (scene_ == scenes::MainManu) return inMainMenu();
    if (scene_ == scenes::Garage) return inGarage();
    if (scene_ == scenes::ModeSelection) return inModeSelection();
    if (scene_ == scenes::LevelSelection) return inLevelList();
    if (scene_ == scenes::GamePlay) state_ = State::Arrived;
    return std::nullopt;  // the splash, or a scene that leads on by itself
}

std::optional<std::string> FrontEndWalk::stuck(std::string why) {
    state_ = State::Stuck;
    problem_ = std::move(why);
    return std::nullopt;
}

// Takes the first match that is shown; an empty argument matches any. Whether the button accepts a
// press is left to click(). Needs an active scene, which step() has checked.
engine::Button* FrontEndWalk::findButton(const char* component, const char* operation,
                                         std::optional<int> argument) const {
    for (engine::Button* b : engine_.activeScene()->findAll<engine::Button>())
        if (b->component == component && b->operation == operation &&
            (!argument || b->argument == *argument) && b->object().activeInHierarchy())
            return b;
    return nullptr;
}

std::optional<std::string> FrontEndWalk::pressOnce(const char* component, const char* operation,
                                                   const std::string& what) {
    if (pressedOnce_) return std::nullopt;
    engine::Button* button = findButton(component, operation);
    if (!button || !button->click()) return std::nullopt;
    // Set only after an accepted click, so a button that is missing or refuses is tried again at
    // the next step.
    pressedOnce_ = true;
    return what;
}

std::optional<std::string> FrontEndWalk::inMainMenu() {
    const MainManu* menu = MainManu::instance.get();
    if (!menu) return std::nullopt;
    if (menu->privacy && menu->privacy->activeInHierarchy()) {
        // Does not use up pressedOnce_, so play can still be pressed once the notice is gone.
        engine::Button* accept = findButton("MainManu", "save");
        if (accept && accept->click()) return "accept on the privacy notice";
        return std::nullopt;
    }
    return pressOnce("MainManu", "PlayButton", "play");
}

std::optional<std::string> FrontEndWalk::inGarage() {
    const VehicleSelectionN* garage = VehicleSelectionN::instacne.get();
    if (!garage || !garage->started() || pressedOnce_) return std::nullopt;
    // With three trucks, 0 to 2 pass and 3 ends the walk, rather than paging on for a truck that
    // is not there.
    if (goal_.truck < 0 || static_cast<std::size_t>(goal_.truck) >= garage->Vehicle.size())
        return stuck("the garage has no truck " + std::to_string(goal_.truck) + "; it holds " +
                     std::to_string(garage->Vehicle.size()));
    // Notices first: a player closes what covers the garage.
    if (engine::Button* ok = findButton("VehicleSelectionN", "Ok"); ok && ok->click())
        return "OK on the notice";
    if (StaticState::_index != goal_.truck) {
        if (engine::Button* next = findButton("VehicleSelectionN", "Right"); next && next->click())
            return "next truck";
        return std::nullopt;
    }
    // A shown select button is taken to mean the truck is owned, so buying is tried only without
    // one. If it refuses the click, the walk waits.
    if (engine::Button* select = findButton("VehicleSelectionN", "SelectVehicle")) {
        if (!select->click()) return std::nullopt;
        pressedOnce_ = true;
        return "select on truck " + std::to_string(goal_.truck);
    }
    const auto* store = engine_.findService<engine::StoredSettings>();
    // After a purchase that brings up the select button, the branch above returns first; coming
    // here again with triedToBuy_ set means it did not appear.
    if (triedToBuy_ || !store)
        return stuck("truck " + std::to_string(goal_.truck) + " is not owned and costs " +
                     (garage->price ? garage->price->text : std::string("?")) + "; the cash is " +
                     std::to_string(store ? readCash(*store) : 0));
    engine::Button* buy = findButton("VehicleSelectionN", "Buy");
    if (!buy || !buy->click()) return std::nullopt;
    triedToBuy_ = true;
    return "buy on truck " + std::to_string(goal_.truck);
}

std::optional<std::string> FrontEndWalk::inModeSelection() {
    return pressOnce("ModeSelection", "GamePlay", "the mode");
}

std::optional<std::string> FrontEndWalk::inLevelList() {
    // The list opens its buttons as it starts.
    const auto lists = engine_.activeScene()->findAll<LevelSelection>();
    if (pressedOnce_ || lists.empty() || !lists.front()->started()) return std::nullopt;
    // Levels count from 0 in goal_ and from 1 in the messages: goal_.level 4 is reported as level
    // 5, and as locked because level 4 has not been completed.
    engine::Button* level = findButton("LevelSelection", "LevelSelect", goal_.level);
    if (!level)
        return stuck("the level list has no button for level " + std::to_string(goal_.level + 1));
    // A refusal ends the walk here, while a refused click in the garage is tried again.
    if (!level->click())
        return stuck("level " + std::to_string(goal_.level + 1) + " is locked: level " +
                     std::to_string(goal_.level) + " has not been completed");
    pressedOnce_ = true;
    return "level " + std::to_string(goal_.level + 1);
}

}  // namespace game::frontend
