// The level manager's ways out of a level: fail, complete, pause and resume, next, restart and
// home. Each operation does its immediate work and starts one named sequence that shows an
// overlay, waits in game time and then shows a panel or changes the scene. Nothing checks the
// current situation: every operation may come at any time, also twice, and its sequence runs
// beside any other.

#include "engine/core/engine.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/services/stored_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/stage/object_switches.hpp"
#include "game/state/cash.hpp"
#include "game/state/scene_names.hpp"
#include "game/state/static_state.hpp"
#include "game/state/stored_keys.hpp"

namespace game {

using steps::hide;
using steps::show;

namespace {
constexpr float kBrakingDrag = 10.0f;
constexpr float kDrivingDrag = 0.01f;
}  // namespace

// === Fail and complete ======================================================================

void GameManager::Fail() {
    StopPlayerEngine();
    startSequence(&GameManager::FailWait);
}

engine::TimedSequence GameManager::FailWait() {
    show(Adsloading);
    co_await engine::seconds(2);
    hide(Adsloading);
    show(outcomePanel(0));
}

void GameManager::Complete() {
    if (engine::StoredSettings* store = level::Platform(*this).store()) {
        addCash(*store, kLevelReward, {{keys::unlockLevelKey(StaticState::LevelNo), 1}});
    }
    level::Platform::setAudioOn(GamePlayMusic, false);
    startSequence(&GameManager::CompleteWait);
}

engine::TimedSequence GameManager::CompleteWait() {
    show(Adsloading);
    co_await engine::seconds(2);
    hide(Adsloading);
    show(outcomePanel(2));
}

// === Pause and resume =======================================================================

void GameManager::Pause() {
    level::Platform(*this).setListenerVolume(0);
    startSequence(&GameManager::PauseWait);
    // The world keeps running behind the panel; the drag brakes the truck.
    setPlayerDrag(kBrakingDrag);
}

engine::TimedSequence GameManager::PauseWait() {
    show(outcomePanel(1));
    show(Loading);
    co_await engine::seconds(5);
    hide(Loading);
    setPlayerDrag(kDrivingDrag);
}

void GameManager::Resume() {
    HAP();
}

void GameManager::HAP() {
    restoreVolumeAndTime();
    for (engine::SceneObject* panel : panels) hide(panel);
    StartPlayerEngine();
    setPlayerDrag(kDrivingDrag);
    hideTwoBanners();
}

// === Next, restart, home ====================================================================

void GameManager::Next() {
    startSequence(&GameManager::NextWait);
}

engine::TimedSequence GameManager::NextWait() {
    co_await engine::nextFrame();
    show(Loading);
    co_await engine::seconds(3);
    restoreVolumeAndTime();
    const auto levelCount = static_cast<std::int64_t>(levels.size());
    if (StaticState::LevelNo < levelCount - 1) {
        ++StaticState::LevelNo;
        engine().scenes().reloadActive();
    } else {
        // After the last level the game goes home and remembers where the player got to.
        engine().scenes().load(std::string(scenes::MainManu));
    }
    // The reload takes effect after this step: this still reaches the current truck.
    StartPlayerEngine();
}

void GameManager::Restart() {
    startSequence(&GameManager::RestartWait);
}

engine::TimedSequence GameManager::RestartWait() {
    show(Loading);
    co_await engine::seconds(3);
    engine().scenes().reloadActive();
    engine().time().timeScale = 1;
}

void GameManager::Home() {
    restoreVolumeAndTime();
    startSequence(&GameManager::HomeWait);
}

engine::TimedSequence GameManager::HomeWait() {
    show(Adsloading);
    co_await engine::seconds(4);
    level::Platform(*this).hideBannerBottomLeft();
    co_await engine::seconds(0.5);
    engine().scenes().load(std::string(scenes::MainManu));
}

// === Shared steps ===========================================================================

void GameManager::setPlayerDrag(float drag) {
    if (engine::RigidBody* body = playerBody()) body->drag = drag;
}

void GameManager::restoreVolumeAndTime() {
    level::Platform p(*this);
    p.setListenerVolume(p.storedVolume());
    engine().time().timeScale = 1;
}

void GameManager::hideTwoBanners() {
    level::Platform p(*this);
    p.hideBannerTopLeft();
    p.hideBannerBottomLeft();
}

}  // namespace game
