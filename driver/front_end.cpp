/*
 * Walks the menus from the splash screen into a level, one step for each call of afterFrame(). The
 * active scene's name chooses what to press, and pressCalling() finds the button by its operation.
 * What was pressed is remembered per visit of a scene, so each new scene starts with a clean list.
 */
#include "driver/front_end.hpp"

#include "driver/hands.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/static_state.hpp"

namespace driver {

namespace {
constexpr double kLockedAfter = 2.0;  // s in the level list with the level's button locked
}

FrontEndWalk::FrontEndWalk(engine::Engine& engine, int levelIndex, int truck)
    : engine_(engine), level_(levelIndex), truck_(truck) {}

bool FrontEndWalk::arrived() const {
    const engine::Scene* scene = engine_.activeScene();
    return scene && scene->name() == "GamePlay" && game::GameManager::instance.get() &&
           game::StaticState::LevelNo == level_;
}

// Presses the first clickable button that calls `operation` (with `argument`, unless -1).
bool FrontEndWalk::pressCalling(const char* operation, int argument) {
    engine::Scene* scene = engine_.activeScene();
    if (!scene) return false;
    // Only the first match is clicked and its answer is final: no other button is tried after it.
    for (engine::Button* b : scene->findAll<engine::Button>())
        if (b->operation == operation && (argument < 0 || b->argument == argument) &&
            b->clickable())
            return b->click();
    return false;
}

bool FrontEndWalk::pressOnce(const char* operation, int argument) {
    for (const std::string& done : pressed_)
        if (done == operation) return false;
    // Noted only when the click was taken, so a button that is not clickable yet is tried again on
    // the next frame.
    if (!pressCalling(operation, argument)) return false;
    pressed_.emplace_back(operation);
    return true;
}

void FrontEndWalk::inGarage() {
    // The garage opens on truck 0; the right arrow browses on to the chosen one.
    if (garageTurns_ < truck_) {
        // For truck 2, two taken presses of Right, at most one per frame, come before the select.
        if (pressCalling("Right")) ++garageTurns_;
        doing_ = "browsing the garage";
        return;
    }
    if (pressOnce("SelectVehicle")) doing_ = "selected the truck";
}

void FrontEndWalk::afterFrame() {
    const engine::Scene* scene = engine_.activeScene();
    if (!scene || arrived()) return;
    const std::string& name = scene->name();
    // The name is compared too, because a new scene can lie at the address of a freed one.
    if (scene != visiting_ || name != visitingName_) {
        visiting_ = scene;
        visitingName_ = name;
        pressed_.clear();
        levelListSince_ = -1;
    }
    if (name == "Splash") {
        doing_ = "watching the splash screen";
    } else if (name == "MainManu") {
        if (pressOnce("save")) doing_ = "accepted the privacy notice";
        if (pressOnce("PlayButton")) doing_ = "pressed play";
    } else if (name == "GARAGE") {
        inGarage();
    } else if (name == "ModeSelection") {
        if (pressOnce("GamePlay")) doing_ = "chose the career mode";
    } else if (name == "LevelSelection") {
        // The clock starts on the first frame in the list; -1 means not started. Only a list where
        // nothing could be pressed for over 2 s counts as locked.
        if (levelListSince_ < 0) levelListSince_ = engine_.time().time;
        if (pressOnce("LevelSelect", level_))
            doing_ = "picked level " + std::to_string(level_ + 1);
        else if (pressed_.empty() && engine_.time().time - levelListSince_ > kLockedAfter)
            locked_ = true;
    }
}

}  // namespace driver
