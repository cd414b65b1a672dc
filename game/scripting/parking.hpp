#pragma once
// What the parking, closing and scripted scenes share: the park step (each level's parked poses
// in the level manager's `AllPlayerLastPointPos` are its row's), and the tower crane's
// hand-over boxes.

#include "game/state/levels.hpp"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class GameManager;

// Truck and the trailer of `level` to `poses`, without changing their bodies.
void moveToPoses(GameManager& manager, const ParkingPoses& poses, Level level);
// The park step of `level`: both to its row's poses, both frozen, the level's parking ring
// hidden (which ends the contact with the volume inside it).
void park(GameManager& manager, Level level);
// Both bodies frozen where they stand.
void freezeTruckAndTrailer(GameManager& manager, Level level);

// Entries of the level manager's lists that the scenes name by fixed numbers, and the music
// that the closing scenes stop.
engine::SceneObject* animal(const GameManager& manager, int index);  // Lvl8WalkAnimals
engine::SceneObject* trailerOf(const GameManager& manager, Level level);
void musicOff(GameManager& manager);

// The tower crane's boxes that a hand-over shows.
void showCranePickBox(const engine::Component& caller);
void showCraneDropBox(const engine::Component& caller);

}  // namespace game
