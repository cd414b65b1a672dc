#pragma once
// The level manager of the gameplay scene: it holds every object the level scripts switch on
// and off, sets the scene up for the current level and the chosen truck, and answers the
// outcome, pause and in-level buttons. Other components reach it through `instance`.
//
// Sections: set-up (game_manager_setup.cpp), outcomes and pause (game_manager_outcomes.cpp),
// in-level controls (game_manager_controls.cpp), the fish container's gates and closing view
// (game_manager_container.cpp), registration (game_manager.cpp).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/weak_ref.hpp"
#include "game/state/levels.hpp"

namespace engine {
class AudioSource;
class Camera;
class RigidBody;
class VehicleController;
}  // namespace engine

namespace game {

class GameManager : public engine::Component {
public:
    // Published in the creation step, before any start step of the scene.
    static inline engine::Published<GameManager> instance;

    // --- scene data, in the order the designers know it -----------------------------------
    // Outcome panels: 0 fail, 1 pause, 2 level complete.
    std::vector<engine::SceneObject*> panels;
    std::vector<engine::SceneObject*> levels;   // one content root per level
    std::vector<engine::SceneObject*> players;  // the trucks by vehicle index
    std::vector<engine::SceneObject*> InsPanels;
    std::vector<engine::SceneObject*> ParkingRing;
    std::vector<engine::SceneObject*> Trailer;
    std::vector<engine::SceneObject*> TruckStartpos;
    std::vector<engine::SceneObject*> TrailerStartPos;
    std::vector<engine::SceneObject*> AllPlayerLastPointPos;
    std::vector<engine::SceneObject*> Arrow;
    std::vector<engine::SceneObject*> AttachTriger;
    std::vector<engine::SceneObject*> TollPlazagates;
    std::vector<engine::SceneObject*> Lvl8WalkAnimals;
    engine::SceneObject* ENV = nullptr;  // environment template, copied in on creation
    engine::SceneObject* EngineButton = nullptr;
    engine::SceneObject* BlackPnl = nullptr;
    engine::SceneObject* VehicleCam = nullptr;
    engine::SceneObject* VehicleCanvas = nullptr;
    engine::SceneObject* VehicleCanvasUI = nullptr;
    engine::SceneObject* Lvl1FilOilManWalk = nullptr;
    engine::SceneObject* TrailerCap = nullptr;
    engine::SceneObject* Lvl1FilOilManSit = nullptr;
    engine::SceneObject* Lvl2OilMan = nullptr;
    engine::SceneObject* OilPartical = nullptr;
    engine::SceneObject* Lvl2PetrolPipe = nullptr;
    engine::SceneObject* payTaxPnl = nullptr;
    engine::SceneObject* Fence = nullptr;
    engine::SceneObject* Text = nullptr;
    engine::SceneObject* WorngSideText = nullptr;
    engine::SceneObject* CongratsText = nullptr;
    engine::SceneObject* Boxes = nullptr;
    engine::SceneObject* ForkLifterPlayer = nullptr;
    engine::SceneObject* ForkLifterDummy = nullptr;
    engine::SceneObject* Slider = nullptr;
    engine::SceneObject* SliderLvl4 = nullptr;
    engine::SceneObject* RingLvl5 = nullptr;
    engine::SceneObject* ShipLvl5 = nullptr;
    engine::SceneObject* ShipLvl4 = nullptr;
    engine::SceneObject* Lvl5Butons = nullptr;
    engine::SceneObject* ContainerLvl5 = nullptr;
    engine::SceneObject* Lvl5OpngateBtn = nullptr;
    engine::SceneObject* FirstArrowLvl6 = nullptr;
    engine::SceneObject* Lvl6ForkLifterAnimation = nullptr;
    engine::SceneObject* Lvl6LifterPlayer = nullptr;
    engine::SceneObject* Lvl6WoodsPick = nullptr;
    engine::SceneObject* Lvl6LifterDummy = nullptr;
    engine::SceneObject* FailImage = nullptr;
    engine::SceneObject* Loading = nullptr;
    engine::SceneObject* Adsloading = nullptr;
    engine::Camera* MyCam = nullptr;  // its first child is switched by the level scripts
    std::vector<engine::SceneObject*> TruckAttachPos;
    engine::AudioSource* GamePlayMusic = nullptr;
    engine::AudioSource* TruckBrakeSound = nullptr;
    engine::AudioSource* ShipHorn = nullptr;
    engine::SceneObject* Campo = nullptr;
    engine::SceneObject* Camlast = nullptr;
    engine::SceneObject* FastForwrdLvl6 = nullptr;
    engine::SceneObject* Lvl8FirstArrow = nullptr;
    engine::SceneObject* WalkToOwner = nullptr;
    engine::SceneObject* TalkMan = nullptr;
    engine::SceneObject* WalkToTruck = nullptr;
    engine::SceneObject* BehindAnimlMan = nullptr;
    engine::SceneObject* SteeringBton = nullptr;
    engine::SceneObject* TouchBton = nullptr;
    engine::SceneObject* GyroBton = nullptr;
    bool Ok = false;  // set once the level-5 container gates are open; never cleared

    // --- hooks -----------------------------------------------------------------------------
    void awake() override;
    void start() override;
    void lateUpdate() override;  // the fish level's closing camera move

    // --- the current vehicle controller ----------------------------------------------------
    void StopPlayerEngine();
    void StartPlayerEngine();

    // --- outcomes and pause ----------------------------------------------------------------
    void Fail();
    void Complete();
    void Pause();
    void Resume();
    void HAP();
    void Next();
    void Restart();
    void Home();

    // --- in-level controls -----------------------------------------------------------------
    void InsPnlOK();
    void EngineStartButton();
    void ChngCntrolToButton();
    void ChngCntrolToStering();
    void ChngCntrolToGyro();
    void MusicOn();
    void MusicOff();
    void Paytax();
    void TruckStopSound2();
    void Firstfastforwrdlvl6();
    void Secndfastforwrdlvl6();
    void Thirdfastforwrdlvl6();

    // --- the fish container's gates (game_manager_container.cpp) ---------------------------
    void OpngateLvl5();
    void ClosgateLvl5();

    // The per-level and per-vehicle entries at LevelNo and _index: nullptr, with the list,
    // index and length in the log, when the scene holds no such entry.
    engine::SceneObject* levelEntry(const std::vector<engine::SceneObject*>& list,
                                    std::string_view listName) const;
    engine::SceneObject* playerVehicle() const;
    engine::RigidBody* playerBody() const;
    engine::SceneObject* outcomePanel(int index) const;

    // Named sequences; each is started under its name (see the registration).
    engine::TimedSequence FailWait();
    engine::TimedSequence PauseWait();
    engine::TimedSequence CompleteWait();
    engine::TimedSequence NextWait();
    engine::TimedSequence RestartWait();
    engine::TimedSequence HomeWait();
    engine::TimedSequence EnigineBtnHlpr();
    engine::TimedSequence TruckSoundHlpr2();

private:
    void chooseQuality();
    void showFirstArrow(FirstArrow arrow);
    void followWithVehicleCamera(engine::SceneObject* truck);
    void setPlayerDrag(float drag);
    void restoreVolumeAndTime();
    void hideTwoBanners();
    void logError(std::string_view message) const;
};

}  // namespace game
