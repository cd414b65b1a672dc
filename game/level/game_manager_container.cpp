// The fish level's container gates and its closing camera move. The unloading itself is the
// fish container's (game/machines/fish_container_control.*); the level manager only opens and
// closes the gates and glides the closing camera.

#include "engine/core/engine.hpp"
#include "engine/media/animator.hpp"
#include "game/level/game_manager.hpp"
#include "game/stage/pose_easing.hpp"
#include "game/stage/published_by_name.hpp"
#include "game/stage/scene_steps.hpp"

namespace game {

namespace {
constexpr float kClosingCameraRate = 2;  // per second

void setGates(const engine::SceneObject* container, bool open) {
    if (!container) return;
    const char* gates[] = {"Lvl5 RightGate", "Lvl5LeftGate"};
    for (std::size_t i = 0; i < 2 && i < container->childCount(); ++i)
        if (auto* animator = container->child(i).find<engine::Animator>())
            animator->setBool(gates[i], open);
}
}  // namespace

// The button comes back every frame while the container is tipped; the level is unloaded,
// and paid for, once: after the first press the gates are open and a press does nothing.
void GameManager::OpngateLvl5() {
    if (Ok) return;
    Ok = true;
    // The container is a machine, a folder above the level manager: its start is pressed by
    // name, as a button would press it.
    if (!callPublished(*this, "FishContainerControl", "CorotuineStart"))
        logError("GameManager.OpngateLvl5: no fish container in the scene");
    setGates(ContainerLvl5, true);
    steps::hide(Lvl5OpngateBtn);
}

// Leaves Ok set: the closing camera goes on gliding.
void GameManager::ClosgateLvl5() {
    setGates(ContainerLvl5, false);
}

void GameManager::lateUpdate() {
    if (!Ok || !Camlast || !Campo) return;
    const Pose next = glideToward({Camlast->position(), Camlast->rotation()},
                                  {Campo->position(), Campo->rotation()}, kClosingCameraRate,
                                  engine().time().deltaTime);
    Camlast->setPose(next.position, next.rotation);
}

}  // namespace game
