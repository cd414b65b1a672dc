// The scripted scenes that an entry starts: water, the forklift hand-over of level index 5
// and the owner scene of level index 7. Each is one timed sequence with exact waits in game
// time; a raised time scale (the fast-forward buttons) shortens them in real time.

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/media/camera.hpp"
#include "game/level/game_manager.hpp"
#include "game/scripting/parking.hpp"
#include "game/scripting/player.hpp"
#include "game/scripting/scripted_view.hpp"
#include "game/stage/scene_steps.hpp"
#include "game/state/static_state.hpp"

namespace game {

using namespace steps;

namespace {
constexpr float kOwnerSceneDistance = 6.7f;
constexpr float kOwnerSceneHeight = 2.2f;

void walk(const GameManager& m, int index, std::string_view gait) {
    engine::SceneObject* a = animal(m, index);
    setBool(a, gait, true);
    setFollowerOn(a, true);
}
}  // namespace

// The water volume switches itself off, so it reacts once.
engine::TimedSequence Player::TouchWater(Volume water) {
    auto& manager = GameManager::instance;
    if (engine::Component* volume = water.get()) setColliderOn(&volume->object(), false);
    show(manager->FailImage);
    co_await engine::seconds(2);
    hide(manager->FailImage);
    manager->Fail();
}

engine::TimedSequence Player::ForkliftHandOver() {
    auto& m = GameManager::instance;
    co_await engine::seconds(4);

    SmoothCam = false;
    view::restMyCam(*m, *this);
    m->StopPlayerEngine();
    show(m->FastForwrdLvl6);
    setColliderOn(
        entryOf(*m, m->AttachTriger, indexOf(Level::TimberForklift), "GameManager.AttachTriger"),
        false);
    hide(m->VehicleCam);
    setAnimatorOn(m->Lvl6ForkLifterAnimation, true);
    show(childOf(*m, m->Lvl6ForkLifterAnimation, 2));
    co_await engine::seconds(25);

    show(m->VehicleCam);
    hide(childOf(*m, m->Lvl6ForkLifterAnimation, 2));
    fadeIn(m->BlackPnl);
    co_await engine::seconds(4);

    show(m->VehicleCanvasUI);
    show(m->Lvl6WoodsPick);
    show(m->Lvl6LifterPlayer);
    hide(m->Lvl6LifterDummy);
    setVehicleOn(m->Lvl6LifterPlayer, true);
    setVehicleOn(m->playerVehicle(), false);
    fadeOut(m->BlackPnl);
    view::cutTo(*m, m->Lvl6LifterPlayer);
    engine().time().timeScale = 1;
    hide(m->FastForwrdLvl6);
}

engine::TimedSequence Player::OwnerScene() {
    auto& m = GameManager::instance;
    co_await engine::seconds(4);

    hide(entryOf(*m, m->AttachTriger, indexOf(Level::AnimalsOut), "GameManager.AttachTriger"));
    show(m->WalkToOwner);
    hide(m->VehicleCam);
    show(Lvl8StartCam);
    co_await engine::seconds(10);

    hide(m->WalkToOwner);
    show(m->TalkMan);
    co_await engine::seconds(15);

    show(m->WalkToTruck);
    hide(m->TalkMan);
    co_await engine::seconds(16);

    engine::SceneObject* trailer = trailerOf(*m, Level::AnimalsOut);
    hide(m->WalkToTruck);
    setBool(childOf(*m, trailer, 1), "Lbl8TrailerDor", true);
    co_await engine::seconds(3);

    show(m->BehindAnimlMan);
    walk(*m, 0, "CowWalk");
    walk(*m, 1, "SheepWalk");
    walk(*m, 2, "SheepWalk");
    co_await engine::seconds(8);

    fadeIn(m->BlackPnl);
    co_await engine::seconds(3);

    for (int i = 0; i < 3; ++i) hide(animal(*m, i));
    for (int i = 3; i < 6; ++i) show(animal(*m, i));
    hide(m->BehindAnimlMan);
    fadeOut(m->BlackPnl);
    setBool(childOf(*m, trailer, 1), "Lbl8TrailerDor", false);
    co_await engine::seconds(2);

    // The trailer is on: the same attached step as the other levels', with this level's view.
    show(m->levelEntry(m->Arrow, "Arrow"));
    show(m->VehicleCam);
    hide(Lvl8StartCam);
    show(m->VehicleCanvasUI);
    SmoothCam = false;
    show(PlayerAttachPoint);
    setBool(trailer, "TrailerSupportUp", true);
    view::restMyCam(*m, *this);
    view::follow(*m, m->playerVehicle());
    view::setTargets(*m, kOwnerSceneDistance, kOwnerSceneHeight);
}

}  // namespace game
