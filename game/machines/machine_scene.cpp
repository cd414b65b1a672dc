/*
 * Helpers shared by the machine components for reaching the level manager, releasing a load and
 * switching the closing view. The lookups return null when nothing is published, and the helpers
 * built on them check for it.
 */
#include "game/machines/machine_scene.hpp"

#include "engine/core/scene_object.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/scripting/player.hpp"
#include "game/stage/scene_steps.hpp"

namespace game::machines {

GameManager* levelManager(const engine::Component& caller) {
    GameManager* manager = GameManager::instance.get();
    if (!manager) level::Platform(caller).logError(caller.type().name + ": no level manager");
    return manager;
}

void detach(engine::SceneObject* load, const engine::SceneObject* at) {
    if (!load) return;
    // The parent is removed before placing, so the load no longer follows the machine when it
    // takes its final pose.
    load->setParent(nullptr, true);
    steps::placeAt(load, at);
}

engine::SceneObject* playerViewCamera(ViewCamera camera) {
    const Player* player = Player::instance.get();
    // The camera is chosen by a pointer to member, so one function serves any of the player's
    // camera fields.
    return player ? player->*camera : nullptr;
}

void showCongratulation(const engine::Component& caller, ViewCamera camera, bool on) {
    GameManager* manager = levelManager(caller);
    if (!manager) return;
    engine::SceneObject* overlay = steps::childOf(caller, playerViewCamera(camera), 0);
    if (on) {
        steps::show(manager->CongratsText);
        steps::show(overlay);
    } else {
        steps::hide(overlay);
        steps::hide(manager->CongratsText);
    }
}

}  // namespace game::machines
