#pragma once
// What the parking, closing and scripted scenes share: the parked poses of each level in the level
// manager's `AllPlayerLastPointPos`, the park step, and the tower crane's hand-over boxes.

#include <cstdint>
#include <optional>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class GameManager;

struct ParkingPoses {
    int truck;  // entries of AllPlayerLastPointPos
    int trailer;
};

// The last place of a level; none in level index 5, which ends with its forklift.
std::optional<ParkingPoses> parkingPosesFor(std::int32_t level);
// The first ring of level index 4, wherever its volume is met.
inline constexpr ParkingPoses kFirstRingPoses{8, 9};

// Truck and `Trailer` entry `trailerIndex` to their poses, without changing their bodies.
void moveToPoses(GameManager& manager, const ParkingPoses& poses, int trailerIndex);
// The park step of level `level`: both to their poses, both frozen, the level's parking ring
// hidden (which ends the contact with the volume inside it).
void park(GameManager& manager, std::int32_t level);
// Both bodies frozen where they stand.
void freezeTruckAndTrailer(GameManager& manager, int trailerIndex);

// Entries of the level manager's lists that the scenes name by fixed numbers, and the music
// that the closing scenes stop.
engine::SceneObject* animal(const GameManager& manager, int index);  // Lvl8WalkAnimals
engine::SceneObject* trailerOf(const GameManager& manager, int index);
void musicOff(GameManager& manager);

// The tower crane's boxes that a hand-over shows.
void showCranePickBox(const engine::Component& caller);
void showCraneDropBox(const engine::Component& caller);

}  // namespace game
