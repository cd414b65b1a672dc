// The closing scenes with animals: level index 7 lets them out of the trailer, level indexes
// 8 and 9 load them, one carried animal after the other. Level index 8 starts on entry,
// the others on stay (see parking_scenes.cpp).

#include <utility>

#include "engine/media/audio_source.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/scripting/parking.hpp"
#include "game/scripting/player.hpp"
#include "game/scripting/scripted_view.hpp"
#include "game/stage/scene_steps.hpp"

namespace game {

using namespace steps;

namespace {
// The view switches to `camera` over the parked truck, and the engine stops.
void parkUnderCamera(GameManager& m, Level level, engine::SceneObject* camera) {
    hide(m.VehicleCam);
    hide(m.VehicleCanvasUI);
    park(m, level);
    show(camera);
    m.StopPlayerEngine();
}
}  // namespace

// The waits are the only link between the steps: the door opens at 0.5 s of game time, the animals
// set off at 5.5 s, and the door shuts at 13.5 s, once the closing view has run for 3 s.
engine::TimedSequence Player::AnimalsLeave() {
    auto& m = GameManager::instance;
    parkUnderCamera(*m, Level::AnimalsOut, LastCam3);
    co_await engine::seconds(0.5);

    // The same child and boolean that OwnerScene uses for this trailer's door. The pointer is used
    // again 13 s later, so the door must outlive the waits between.
    engine::SceneObject* door = childOf(*m, trailerOf(*m, Level::AnimalsOut), 1);
    setBool(door, "Lbl8TrailerDor", true);
    co_await engine::seconds(5);

    // Entries 3 to 5 are the ones OwnerScene shows in place of 0 to 2 during its fade.
    setBool(animal(*m, 3), "CowWalk", true);
    setBool(animal(*m, 4), "SheepWalk", true);
    setBool(animal(*m, 5), "SheepWalk", true);
    for (int i = 3; i < 6; ++i) setFollowerOn(animal(*m, i), true);
    co_await engine::seconds(5);

    musicOff(*m);
    view::beginClosing(*m, LastCam3);
    co_await engine::seconds(3);

    setBool(door, "Lbl8TrailerDor", false);
    view::endClosing(*m, LastCam3);
}

engine::TimedSequence Player::AnimalsLoaded() {
    auto& m = GameManager::instance;
    parkUnderCamera(*m, Level::AnimalsIn, LastCam3);
    co_await engine::seconds(0.5);

    setAnimatorOn(animal(*m, 6), true);
    co_await engine::seconds(3);

    // Each animal is attached to the carrier first and to the trailer afterwards; the waits must
    // keep step with what the animator of entry 6 plays, as nothing here checks how far it has
    // come.
    engine::SceneObject* carrier = animal(*m, 7);
    engine::SceneObject* trailer = trailerOf(*m, Level::AnimalsIn);
    attach(animal(*m, 8), carrier);
    co_await engine::seconds(3);

    // Child indexes belong to each level's trailer: child 1 is a place for an animal here, but the
    // door in AnimalsLeave.
    attachAt(animal(*m, 8), trailer, childOf(*m, trailer, 1));
    co_await engine::seconds(4);

    attach(animal(*m, 9), carrier);
    co_await engine::seconds(5);

    attachAt(animal(*m, 9), trailer, childOf(*m, trailer, 2));
    co_await engine::seconds(3);

    setAnimatorOn(animal(*m, 6), false);
    fadeIn(m->BlackPnl);
    co_await engine::seconds(1);

    // The swap waits a second after the fade begins, so that the black panel covers it.
    show(animal(*m, 10));
    hide(animal(*m, 11));
    co_await engine::seconds(3);

    hide(m->BlackPnl);  // its boolean stays set
    co_await engine::seconds(1);

    musicOff(*m);
    view::beginClosing(*m, LastCam3);
    co_await engine::seconds(3);
    view::endClosing(*m, LastCam3);
}

// Truck and trailer are moved under the fade, a second after the contact, and frozen three
// seconds later.
engine::TimedSequence Player::AnimalsCollected() {
    auto& m = GameManager::instance;
    // The exchange empties parkingVolume_, so a later run cannot hide the same volume again; with
    // no volume left the scene simply goes on.
    if (engine::Component* volume = std::exchange(parkingVolume_, {}).get())
        hide(&volume->object());
    hide(m->VehicleCanvasUI);
    fadeIn(m->BlackPnl);
    co_await engine::seconds(1);

    // A level whose rules give no poses leaves truck and trailer where they stopped.
    if (const auto poses = rulesOf(Level::AnimalsPen).parkingPoses)
        moveToPoses(*m, *poses, Level::AnimalsPen);
    co_await engine::seconds(3);

    // This scene does not use parkUnderCamera, so it hides the view, freezes the truck and stops
    // the engine itself.
    hide(m->VehicleCam);
    hide(m->BlackPnl);  // its boolean stays set
    freezeTruckAndTrailer(*m, Level::AnimalsPen);
    hide(entryOf(*m, m->ParkingRing, indexOf(Level::AnimalsPen), "GameManager.ParkingRing"));
    show(LastCam3);
    m->StopPlayerEngine();
    co_await engine::seconds(0.5);

    engine::SceneObject* pen = animal(*m, 12);
    engine::SceneObject* carrier = animal(*m, 13);
    // The carrying is timed from this switch: the first animal is picked up after 2.5 s and put
    // down at 8.8 s, the second at 16.4 s and 23.4 s.
    setAnimatorOn(pen, true);
    co_await engine::seconds(2.5);

    attach(animal(*m, 14), carrier);
    co_await engine::seconds(6.3);

    attachAt(animal(*m, 14), pen, childOf(*m, pen, 0));
    co_await engine::seconds(7.6);

    attach(animal(*m, 15), carrier);
    co_await engine::seconds(7);

    attachAt(animal(*m, 15), pen, childOf(*m, pen, 1));
    co_await engine::seconds(1);

    fadeIn(m->BlackPnl);
    co_await engine::seconds(1);

    setAnimatorOn(pen, false);
    // Entry 16 is not carried in this scene; it goes straight to its place while the panel is
    // black.
    attachAt(animal(*m, 16), pen, childOf(*m, pen, 2));
    show(animal(*m, 14));
    co_await engine::seconds(3);

    hide(m->BlackPnl);
    co_await engine::seconds(1);

    musicOff(*m);
    view::beginClosing(*m, LastCam3);
    co_await engine::seconds(3);
    view::endClosing(*m, LastCam3);
}

}  // namespace game
