#pragma once
// The two screens between the garage and a level. Mode selection offers the one mode, a way
// back to the garage and a link to another game. The level list opens the buttons of the
// levels that follow a completed one, and a pick sets the level, shows an overlay for 2 s
// and a panel for 3 s, then loads the gameplay scene.

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class ModeSelection : public engine::Component {
public:
    void start() override;

    void GamePlay();        // the mode button
    void Modeselectback();  // back to the garage
    void InstalGame();      // the other game's store page
};

class LevelSelection : public engine::Component {
public:
    // Lockable entry n opens once level index n is completed; it is the button of level
    // index n + 1. The first level's button stands outside the lists and is always open.
    std::vector<engine::ObjectRef> UnLockbtn;
    std::vector<engine::ObjectRef> Lockbtn;  // the lock overlays, parallel to UnLockbtn
    engine::ObjectRef Adsloading;            // shown at once when a level is picked
    engine::ObjectRef LevelPanel;            // shown for the last 3 s before the level

    void start() override;

    void LevelSelect(int No);  // each level button, with its level index
    void Back();
    void UnlockLevels();

    engine::TimedSequence SceneChange();
};

}  // namespace game
