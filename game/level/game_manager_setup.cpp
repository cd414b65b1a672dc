// The level manager's set-up: the creation step publishes it and chooses the rendering
// quality, the start step shows the chosen truck and the level's own objects and puts them at
// the level's start poses. Also the two operations on the current vehicle controller.

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/services/log.hpp"
#include "engine/vehicle/vehicle_camera.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/level/quality_tier.hpp"
#include "game/stage/object_switches.hpp"
#include "game/state/levels.hpp"
#include "game/state/list_entry.hpp"
#include "game/state/static_state.hpp"

namespace game {

using steps::hide;
using steps::show;

namespace {
void placeAt(engine::SceneObject* what, const engine::SceneObject* marker) {
    if (what && marker) what->setPose(marker->position(), marker->rotation());
}
}  // namespace

// === Creation step ==========================================================================

void GameManager::awake() {
    engine().time().timeScale = 1;
    engine().time().targetFrameRate = 0;
    instance.publish(*this);
    chooseQuality();
    // The copy lives on its own; nothing refers to it afterwards.
    if (ENV) scene().instantiate(*ENV);
}

void GameManager::chooseQuality() {
    level::Platform p(*this);
    const QualityTier tier = qualityTierFor(p.totalMemoryMB());
    p.setQualityLevel(tier.qualityLevel);
    p.setFarClipPlane(MyCam, tier.farClipPlane);
    if (!tier.showFence && Fence) Fence->hide();
}

// === Start step =============================================================================

void GameManager::start() {
    level::Platform p(*this);
    p.setAudioOn(GamePlayMusic, false);
    // Its vehicle controller starts with it and so becomes the current one.
    engine::SceneObject* truck = playerVehicle();
    show(truck);
    if (truck)
        engine::logLine(engine(), "level " + std::to_string(StaticState::LevelNo + 1) +
                                      " starts with truck " + std::to_string(StaticState::_index) +
                                      " (" + truck->path() + ")");
    hide(VehicleCanvasUI);
    show(levelEntry(InsPanels, "InsPanels"));
    show(levelEntry(levels, "levels"));
    p.setListenerVolume(0);
    p.setBackgroundLoadingLow();
    p.setScreenNeverSleeps();
    showFirstArrow(rulesOf(StaticState::LevelNo).firstArrow);
    engine::SceneObject* trailer = levelEntry(Trailer, "Trailer");
    show(trailer);
    placeAt(truck, levelEntry(TruckStartpos, "TruckStartpos"));
    placeAt(trailer, levelEntry(TrailerStartPos, "TrailerStartPos"));
    followWithVehicleCamera(truck);
    hideTwoBanners();
}

void GameManager::showFirstArrow(FirstArrow arrow) {
    if (arrow == FirstArrow::FirstArrowLvl6) show(FirstArrowLvl6);
    if (arrow == FirstArrow::Lvl8FirstArrow) show(Lvl8FirstArrow);
}

// The package's camera follows only the vehicle it is given; every truck of the garage waits
// in the scene, so the chosen one is handed to it here.
void GameManager::followWithVehicleCamera(engine::SceneObject* truck) {
    auto* camera = VehicleCam ? VehicleCam->find<engine::VehicleCamera>() : nullptr;
    auto* controller = truck ? truck->find<engine::VehicleController>() : nullptr;
    if (!camera || !controller) return;
    camera->followedVehicle = controller;
    camera->snapToVehicle();
}

// === Lookups ================================================================================

engine::SceneObject* GameManager::levelEntry(const std::vector<engine::ObjectRef>& list,
                                             std::string_view listName) const {
    return entryAt(list, StaticState::LevelNo, "GameManager." + std::string(listName),
                   [this](const std::string& m) { logError(m); });
}

engine::SceneObject* GameManager::playerVehicle() const {
    return entryAt(players, StaticState::_index, "GameManager.players",
                   [this](const std::string& m) { logError(m); });
}

engine::SceneObject* GameManager::outcomePanel(int index) const {
    return entryAt(panels, index, "GameManager.panels",
                   [this](const std::string& m) { logError(m); });
}

engine::RigidBody* GameManager::playerBody() const {
    engine::SceneObject* truck = playerVehicle();
    if (!truck) return nullptr;
    auto* body = truck->find<engine::RigidBody>();
    if (!body) logError("GameManager: the player's truck " + truck->path() + " has no RigidBody");
    return body;
}

void GameManager::logError(std::string_view message) const {
    level::Platform(*this).logError(message);
}

// === The current vehicle controller =========================================================

void GameManager::StopPlayerEngine() {
    level::Platform(*this).setEngineRunning(false);
}

void GameManager::StartPlayerEngine() {
    level::Platform(*this).setEngineRunning(true);
}

}  // namespace game
