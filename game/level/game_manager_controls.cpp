// The buttons the player uses while a level runs: the instruction panel's OK, the engine
// start, the control scheme, music, the toll payment, the brake sound and the fast-forward
// speeds of level index 5.

#include "engine/core/engine.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/stage/object_switches.hpp"

namespace game {

using steps::hide;
using steps::show;

// === Getting under way ======================================================================

void GameManager::InsPnlOK() {
    hide(levelEntry(InsPanels, "InsPanels"));
    show(EngineButton);
}

void GameManager::EngineStartButton() {
    startSequence(&GameManager::EnigineBtnHlpr);
}

engine::TimedSequence GameManager::EnigineBtnHlpr() {
    show(VehicleCanvasUI);
    hide(EngineButton);
    {
        level::Platform p(*this);
        p.setListenerVolume(p.storedVolume());
    }
    co_await engine::seconds(1);
    StartPlayerEngine();
    level::Platform(*this).setAudioOn(GamePlayMusic, true);
}

// === Control scheme =========================================================================
// Each button sets its scheme and shows the one button that selects the next scheme in the
// cycle touch buttons -> steering wheel -> gyroscope -> touch buttons.

void GameManager::ChngCntrolToButton() {
    level::Platform(*this).setControlScheme(engine::ControlScheme::TouchButtons);
    hide(TouchBton);
    hide(GyroBton);
    show(SteeringBton);
}

void GameManager::ChngCntrolToStering() {
    level::Platform(*this).setControlScheme(engine::ControlScheme::SteeringWheel);
    hide(SteeringBton);
    hide(TouchBton);
    show(GyroBton);
}

void GameManager::ChngCntrolToGyro() {
    level::Platform(*this).setControlScheme(engine::ControlScheme::Gyroscope);
    hide(GyroBton);
    hide(SteeringBton);
    show(TouchBton);
}

// === Sounds, toll, fast-forward =============================================================

void GameManager::MusicOn() {
    level::Platform(*this).setAudioOn(GamePlayMusic, true);
}

void GameManager::MusicOff() {
    level::Platform(*this).setAudioOn(GamePlayMusic, false);
}

void GameManager::Paytax() {
    hide(payTaxPnl);
    if (engine::RigidBody* body = playerBody()) body->isKinematic = false;
}

void GameManager::TruckStopSound2() {
    startSequence(&GameManager::TruckSoundHlpr2);
}

engine::TimedSequence GameManager::TruckSoundHlpr2() {
    level::Platform(*this).setAudioOn(TruckBrakeSound, true);
    co_await engine::seconds(1);
    level::Platform(*this).setAudioOn(TruckBrakeSound, false);
}

void GameManager::Firstfastforwrdlvl6() {
    engine().time().timeScale = 2;
}
void GameManager::Secndfastforwrdlvl6() {
    engine().time().timeScale = 3;
}
void GameManager::Thirdfastforwrdlvl6() {
    engine().time().timeScale = 4;
}

}  // namespace game
