#pragma once
// The player's truck: every drivable truck carries one `Player`, the level script of the
// gameplay scene. Designers mark places in the city with tagged trigger volumes, and the
// truck reacts when it drives into one (player_entry.cpp, with the scripted scenes of level
// indexes 5 and 7 in entry_scenes.cpp), on every physics step while it stays inside
// (player_stay.cpp, with the parking and closing scenes in parking_scenes.cpp and
// animal_scenes.cpp) and when it leaves (player_exit.cpp). The toll plazas are in
// toll_plaza.hpp.
//
// Every entry and every stay starts a sequence of its own; nothing records that one is
// already running. Reactions act on the level manager's objects: the level is `LevelNo`, the
// player's vehicle the level manager's `players` entry `_index`.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/weak_ref.hpp"
#include "game/state/levels.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class GameManager;

class Player : public engine::Component {
public:
    // Published in the start step; a truck that starts later takes it over.
    static inline engine::Published<Player> instance;

    // While set, the camera smoothing glides its own object to the level's viewpoint.
    bool SmoothCam = false;
    // View cameras of the closing scenes; the first child of each is the overlay shown with
    // the congratulation text.
    engine::ObjectRef LastCam;            // level index 0
    engine::ObjectRef LastCam2;           // level indexes 1 and 2
    engine::ObjectRef LastCam3;           // 3, 4, 7, 8, 9 and the ship scene
    engine::ObjectRef LastCam5;           // level index 6
    engine::ObjectRef Lvl8StartCam;       // the owner scene of level index 7
    engine::ObjectRef PlayerAttachPoint;  // shown once the trailer is attached
    // The resting pose of the view camera on the truck; a scripted view ends there.
    engine::ObjectRef This;

    void start() override;
    void onTriggerEnter(engine::Component& other) override;
    void onTriggerStay(engine::Component& other) override;
    void onTriggerExit(engine::Component& other) override;

    using Volume = engine::WeakRef<engine::Component>;

    // --- scripted scenes, started on entry (entry_scenes.cpp) ------------------------------
    engine::TimedSequence ForkliftHandOver();  // level index 5
    engine::TimedSequence OwnerScene();        // level index 7
    engine::TimedSequence TouchWater(Volume water);

    // --- stay reactions (player_stay.cpp) --------------------------------------------------
    // The attach step on every stay in a "TrailerAttachPoint" volume; then, 4 s later, the
    // level's attached step, unless the level's coupling scene takes over.
    engine::TimedSequence AttachTrailer();

    // --- parking and closing scenes (parking_scenes.cpp, animal_scenes.cpp) ----------------
    engine::TimedSequence ParkOilFilling();     // level index 0
    engine::TimedSequence ParkOilPipe();        // 1
    engine::TimedSequence ParkForklift();       // 2
    engine::TimedSequence ParkCraneShip();      // 3
    engine::TimedSequence ShipScene();          // 4, first ring
    engine::TimedSequence ParkFishContainer();  // 4, last place
    engine::TimedSequence ParkCraneSite();      // 6
    engine::TimedSequence AnimalsLeave();       // 7
    engine::TimedSequence AnimalsLoaded();      // 8, on entry
    engine::TimedSequence AnimalsCollected();   // 9

private:
    bool levelManagerThere();
    bool toldNoLevelManager_ = false;
    // player_entry.cpp
    void reactToEntry(engine::Component& other, std::int32_t level);
    // player_stay.cpp
    void reactToStay(engine::Component& other, std::int32_t level);
    void attachStep(GameManager& manager, std::int32_t level);
    void glideToAttachPose(GameManager& manager, std::int32_t level) const;
    // player_exit.cpp
    void reactToExit(engine::Component& other, std::int32_t level);
    // parking_scenes.cpp
    void startParking(engine::Component& volume, const LevelRules& rules);
    // The "LastPos" volume of the closing scene being started; the scene's first step takes it.
    Volume parkingVolume_;
};

}  // namespace game
