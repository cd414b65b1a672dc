#pragma once
// The waits of the game. The splash screen holds the first scene for 8.3 s, asks for the
// first banners and an interstitial 4 s in, and then loads the main menu. A loading panel
// (`Loading`, on any panel) waits its delay, loads a scene in the background behind a
// progress bar and lets it replace the current scene as soon as it is ready.

#include <string>

#include "engine/core/component.hpp"

namespace engine {
class FillImage;
}

namespace game {

class Splash : public engine::Component {
public:
    void start() override;

    engine::TimedSequence dely();
};

class Loading : public engine::Component {
public:
    engine::ComponentRef<engine::FillImage> loadingImg;  // the progress bar
    std::string SceneName;                               // the scene to load
    float delay = 0;  // seconds of game time before the load starts

    void start() override;
    void LoadingEnable();

    engine::TimedSequence AsynchronousLoad();

private:
    float progress = 0;  // what the bar last showed, 0..1
};

// What the bar shows for a load's progress: the progress over the held point 0.9, in 0..1.
float loadingBarFill(float loadProgress);

}  // namespace game
