/*
 * The slider is read after each frame's updates and eases the container toward the matching tilt,
 * while a separate timed sequence plays the unloading. The two meet in the slider: the sequence
 * writes a small value to it, and lateUpdate then eases the container back. CorotuineStart begins
 * the sequence, which needs a level manager and ends the level with Complete.
 */
#include "game/machines/fish_container_control.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/slider.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/machines/machine_motion.hpp"
#include "game/machines/machine_scene.hpp"
#include "game/scripting/player.hpp"
#include "game/stage/scene_steps.hpp"

namespace game {

namespace {
// The children of the level manager's ContainerLvl5 that the unloading uses.
constexpr std::size_t kFishInside = 2, kFallingFish = 3, kPouring = 4;
}  // namespace

void FishContainerControl::start() {
    Instance.publish(*this);
}

void FishContainerControl::lateUpdate() {
    const float v = Slider ? Slider->value : 0;
    // At 0 the container keeps its present rotation instead of easing to level. Above 0 it covers
    // a share of the remaining turn: with smooth 2 and a frame of 0.02 s, that is 4% of it.
    if (v > 0 && containers) {
        const float share = machines::easeShare(smooth, engine().time().deltaTime);
        containers->setRotation(machines::turnToward(
            containers->rotation(), machines::containerTilt(v, MaxValue), share, true));
    }
    // Every frame: a press hides the button, and it comes back while the container is tipped.
    if (v > kOpenGateTilt)
        if (const GameManager* manager = GameManager::instance.get())
            steps::show(manager->Lvl5OpngateBtn);
}

void FishContainerControl::CorotuineStart() {
    startSequence("Things");
}

engine::TimedSequence FishContainerControl::Things() {
    // Without a level manager the sequence ends before it has changed anything in the scene.
    GameManager* manager = machines::levelManager(*this);
    if (!manager) co_return;
    engine::SceneObject* container = manager->ContainerLvl5;
    co_await engine::seconds(1.7);
    steps::show(FallingWater);
    steps::hide(steps::childOf(*this, container, kFishInside));
    engine::SceneObject* fallingFish = steps::childOf(*this, container, kFallingFish);
    steps::show(fallingFish);
    steps::setBool(fallingFish, "Lvl5FallingFish", true);
    steps::setAnimatorOn(steps::childOf(*this, container, kPouring), true);
    co_await engine::seconds(2);
    steps::hide(FallingWater);
    steps::hide(steps::childOf(*this, container, kPouring));
    co_await engine::seconds(1);
    manager->ClosgateLvl5();
    // The value must stay above 0, or lateUpdate would leave the container tipped. It must also
    // stay below kOpenGateTilt, or the gate button would come back. With a MaxValue of 90 the
    // container settles toward 0.09 degrees.
    if (Slider) Slider->setValue(kRestTilt);
    co_await engine::seconds(1);
    level::Platform::setAudioOn(manager->GamePlayMusic, false);
    manager->StopPlayerEngine();
    // The waits add up to 9.7 seconds from the start to Complete, and the last 4 of them hold this
    // view.
    machines::showCongratulation(*this, &Player::LastCam3, true);
    co_await engine::seconds(4);
    machines::showCongratulation(*this, &Player::LastCam3, false);
    manager->Complete();
}

}  // namespace game

TC_COMPONENT(game::FishContainerControl, "FishContainerControl") {
    using game::FishContainerControl;
    type.published(FishContainerControl::Instance)
        .field("containers", &FishContainerControl::containers)
        .field("FallingWater", &FishContainerControl::FallingWater)
        .field("Slider", &FishContainerControl::Slider)
        .field("MaxValue", &FishContainerControl::MaxValue)
        .field("smooth", &FishContainerControl::smooth)
        .op("CorotuineStart", &FishContainerControl::CorotuineStart)
        .sequence("Things", &FishContainerControl::Things);
}
