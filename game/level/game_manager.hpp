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
    std::vector<engine::ObjectRef> panels;
    std::vector<engine::ObjectRef> levels;   // one content root per level
    std::vector<engine::ObjectRef> players;  // the trucks by vehicle index
    std::vector<engine::ObjectRef> InsPanels;
    std::vector<engine::ObjectRef> ParkingRing;
    std::vector<engine::ObjectRef> Trailer;
    std::vector<engine::ObjectRef> TruckStartpos;
    std::vector<engine::ObjectRef> TrailerStartPos;
    std::vector<engine::ObjectRef> AllPlayerLastPointPos;
    std::vector<engine::ObjectRef> Arrow;
    std::vector<engine::ObjectRef> AttachTriger;
    std::vector<engine::ObjectRef> TollPlazagates;
    std::vector<engine::ObjectRef> Lvl8WalkAnimals;
    engine::ObjectRef ENV;  // environment template, copied in on creation
    engine::ObjectRef EngineButton;
    engine::ObjectRef BlackPnl;
    engine::ObjectRef VehicleCam;
    engine::ObjectRef VehicleCanvas;
    engine::ObjectRef VehicleCanvasUI;
    engine::ObjectRef Lvl1FilOilManWalk;
    engine::ObjectRef TrailerCap;
    engine::ObjectRef Lvl1FilOilManSit;
    engine::ObjectRef Lvl2OilMan;
    engine::ObjectRef OilPartical;
    engine::ObjectRef Lvl2PetrolPipe;
    engine::ObjectRef payTaxPnl;
    engine::ObjectRef Fence;
    engine::ObjectRef Text;
    engine::ObjectRef WorngSideText;
    engine::ObjectRef CongratsText;
    engine::ObjectRef Boxes;
    engine::ObjectRef ForkLifterPlayer;
    engine::ObjectRef ForkLifterDummy;
    engine::ObjectRef Slider;
    engine::ObjectRef SliderLvl4;
    engine::ObjectRef RingLvl5;
    engine::ObjectRef ShipLvl5;
    engine::ObjectRef ShipLvl4;
    engine::ObjectRef Lvl5Butons;
    engine::ObjectRef ContainerLvl5;
    engine::ObjectRef Lvl5OpngateBtn;
    engine::ObjectRef FirstArrowLvl6;
    engine::ObjectRef Lvl6ForkLifterAnimation;
    engine::ObjectRef Lvl6LifterPlayer;
    engine::ObjectRef Lvl6WoodsPick;
    engine::ObjectRef Lvl6LifterDummy;
    engine::ObjectRef FailImage;
    engine::ObjectRef Loading;
    engine::ObjectRef Adsloading;
    engine::ComponentRef<engine::Camera> MyCam;  // its first child is switched by the level scripts
    std::vector<engine::ObjectRef> TruckAttachPos;
    engine::ComponentRef<engine::AudioSource> GamePlayMusic;
    engine::ComponentRef<engine::AudioSource> TruckBrakeSound;
    engine::ComponentRef<engine::AudioSource> ShipHorn;
    engine::ObjectRef Campo;
    engine::ObjectRef Camlast;
    engine::ObjectRef FastForwrdLvl6;
    engine::ObjectRef Lvl8FirstArrow;
    engine::ObjectRef WalkToOwner;
    engine::ObjectRef TalkMan;
    engine::ObjectRef WalkToTruck;
    engine::ObjectRef BehindAnimlMan;
    engine::ObjectRef SteeringBton;
    engine::ObjectRef TouchBton;
    engine::ObjectRef GyroBton;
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
    engine::SceneObject* levelEntry(const std::vector<engine::ObjectRef>& list,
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
