#pragma once
// One number for the state of a run: every rigid body's pose and velocities in the active
// scene, the stored progress and the static game state. Two runs with the same seed and frame
// rate must print the same one.

#include <cstdint>

namespace engine {
class Engine;
class StoredSettings;
}  // namespace engine

namespace driver {

std::uint64_t stateHash(const engine::Engine& engine, const engine::StoredSettings& store);

}  // namespace driver
