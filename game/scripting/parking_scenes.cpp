// Reaching the last place of a level: the controls go, truck and trailer are parked, the view
// switches to a fixed camera and the level's closing scene plays, or control passes to a
// cargo machine. Every scene here is one timed sequence with exact waits in game time. The
// animal scenes of level indexes 7 to 9 are in animal_scenes.cpp.
//
// A stay starts these on every physics step of the contact, so each scene's first step ends
// the contact: it hides the ring around the volume.

#include "engine/media/audio_source.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/scripting/parking.hpp"
#include "game/scripting/player.hpp"
#include "game/scripting/scripted_view.hpp"
#include "game/stage/scene_steps.hpp"
#include "game/state/static_state.hpp"

namespace game {

using namespace steps;

// The level's row names its closing scene; a level that parks on entry, or ends with its
// forklift, starts none here.
void Player::startParking(engine::Component& volume, const LevelRules& rules) {
    if (rules.parksOn != ParksOn::Stay) return;
    parkingVolume_ = Volume(&volume);
    startSequence(rules.closingScene);
}

engine::TimedSequence Player::ParkOilFilling() {
    auto& m = GameManager::instance;
    park(*m, Level::OilFilling);
    show(LastCam);
    hide(m->VehicleCanvasUI);
    hide(m->VehicleCam);
    setFollowerOn(m->Lvl1FilOilManWalk, true);
    setAnimatorOn(m->Lvl1FilOilManWalk, true);
    co_await engine::seconds(2);

    fadeIn(m->BlackPnl);
    co_await engine::seconds(2);

    // The fade lifts, but the panel stays shown.
    hide(m->Lvl1FilOilManWalk);
    setBool(m->BlackPnl, "BlackPnl", false);
    show(m->Lvl1FilOilManSit);
    setBool(m->TrailerCap, "TrailerCap", true);
    show(m->OilPartical);
    co_await engine::seconds(1);

    setAnimatorOn(m->Lvl1FilOilManSit, false);
    co_await engine::seconds(6);

    hide(m->OilPartical);
    setBool(m->TrailerCap, "TrailerCap", false);
    co_await engine::seconds(1);

    musicOff(*m);
    m->StopPlayerEngine();
    view::beginClosing(*m, LastCam);
    co_await engine::seconds(3);
    view::endClosing(*m, LastCam);
}

engine::TimedSequence Player::ParkOilPipe() {
    auto& m = GameManager::instance;
    park(*m, Level::OilPipe);
    show(LastCam2);
    hide(m->VehicleCanvasUI);
    hide(m->VehicleCam);
    setBool(m->Lvl2OilMan, "Lvl2OilMan", true);
    co_await engine::seconds(1);

    setBool(m->Lvl2PetrolPipe, "Lvl2oilfilintanker", true);
    co_await engine::seconds(3);

    fadeIn(m->BlackPnl);
    co_await engine::seconds(3);

    setBool(m->BlackPnl, "BlackPnl", false);
    setBool(m->Lvl2OilMan, "Lvl2OilMan", false);
    setBool(m->Lvl2PetrolPipe, "Lvl2oilfilintanker", false);
    co_await engine::seconds(2);

    musicOff(*m);
    m->StopPlayerEngine();
    view::beginClosing(*m, LastCam2);
    co_await engine::seconds(3);
    view::endClosing(*m, LastCam2);
}

// The forklift of level index 2 loads the trailer; the vehicle camera stays on and follows it,
// as the timber yard's camera follows its forklift.
engine::TimedSequence Player::ParkForklift() {
    auto& m = GameManager::instance;
    park(*m, Level::WarehouseForklift);
    show(LastCam2);
    hide(m->VehicleCanvasUI);
    engine::SceneObject* trailer = trailerOf(*m, Level::WarehouseForklift);
    setBool(childOf(*m, trailer, 1), "RightGateOpnClos", true);
    setBool(childOf(*m, trailer, 2), "LeftGateOpnClos", true);
    m->StopPlayerEngine();
    co_await engine::seconds(1);

    setVehicleOn(m->playerVehicle(), false);
    co_await engine::seconds(2);

    hide(LastCam2);
    show(m->Slider);
    show(m->ForkLifterPlayer);
    setVehicleOn(m->ForkLifterPlayer, true);
    if (m->TruckBrakeSound) m->TruckBrakeSound->setVolume(0);
    hide(m->ForkLifterDummy);
    show(m->VehicleCanvasUI);
    view::cutTo(*m, m->ForkLifterPlayer);
}

engine::TimedSequence Player::ParkCraneShip() {
    auto& m = GameManager::instance;
    show(childOf(*m, m->ShipLvl4, 6));
    hide(m->VehicleCam);
    hide(m->VehicleCanvasUI);
    park(*m, Level::HarbourCrane);
    show(LastCam3);
    m->StopPlayerEngine();
    engine::SceneObject* trailer = trailerOf(*m, Level::HarbourCrane);
    setColliderOn(childOf(*m, trailer, 1), true);
    setColliderOn(childOf(*m, trailer, 2), true);
    co_await engine::seconds(0.5);

    show(m->SliderLvl4);
    showCranePickBox(*this);
}

// The first ring of level index 4: only the truck freezes; the ship comes in, and the crane
// takes over to unload it.
engine::TimedSequence Player::ShipScene() {
    auto& m = GameManager::instance;
    moveToPoses(*m, *rulesOf(Level::FishShip).firstRingPoses, Level::FishShip);
    hide(m->VehicleCanvasUI);
    setKinematic(m->playerVehicle(), true);
    hide(m->RingLvl5);
    show(m->levelEntry(m->Arrow, "Arrow"));
    co_await engine::seconds(1);

    hide(m->VehicleCam);
    show(m->ShipLvl5);
    setAnimatorOn(m->ShipLvl5, true);
    show(childOf(*m, m->ShipLvl5, 0));
    co_await engine::seconds(2);

    level::Platform::setAudioOn(m->ShipHorn, true);
    co_await engine::seconds(8);

    hide(childOf(*m, m->ShipLvl5, 0));
    show(LastCam3);
    show(m->SliderLvl4);
    showCraneDropBox(*this);
}

engine::TimedSequence Player::ParkFishContainer() {
    auto& m = GameManager::instance;
    hide(m->VehicleCam);
    hide(m->VehicleCanvasUI);
    park(*m, Level::FishShip);
    show(LastCam3);
    m->StopPlayerEngine();
    co_await engine::seconds(0.5);

    show(m->Lvl5Butons);
}

engine::TimedSequence Player::ParkCraneSite() {
    auto& m = GameManager::instance;
    hide(m->VehicleCam);
    hide(m->VehicleCanvasUI);
    park(*m, Level::CraneSiteLogs);
    show(LastCam5);
    m->StopPlayerEngine();
    co_await engine::seconds(0.5);

    show(m->SliderLvl4);
    showCranePickBox(*this);
}

}  // namespace game
