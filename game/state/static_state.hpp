#pragma once
// The two numbers that carry the player's choices from the menus into the gameplay scene.
// They live for the whole process, start at 0 and are never stored.

#include <cstdint>

namespace game {

struct StaticState {
    // The current level, 0-based: the level the player sees as level 6 is index 5.
    static inline std::int32_t LevelNo = 0;
    // The chosen vehicle, in the garage's list and in the gameplay scene's players.
    static inline std::int32_t _index = 0;

    // A new process, as far as the game can tell (the scenario runner starts each file so).
    static void reset() {
        LevelNo = 0;
        _index = 0;
    }
};

}  // namespace game
