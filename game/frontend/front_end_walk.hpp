#pragma once
// A player's way from the splash screen to a level, one press at a time: accept the privacy
// notice if it shows, press play, step through the garage to the truck (buying it when the
// cash covers it), select it, press the mode and then the level. It reads only what shows and
// acts only through the buttons' own presses, so a walk that arrives is one a player can make.
//
//     FrontEndWalk walk(engine, {.truck = 1, .level = 0});
//     while (walk.state() == FrontEndWalk::State::Walking) {
//         engine.frame(dt);
//         if (auto pressed = walk.step()) log(*pressed);
//     }
//
// The host runs the frames; step() looks at the scene after each one and presses at most one
// button. Waits (the splash, the garage's select, the level list's pick, an ad) need no press.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace game::frontend {

class FrontEndWalk {
public:
    struct Goal {
        std::int32_t truck = 0;  // the vehicle index, as in the garage
        std::int32_t level = 0;  // the level index: the level the player sees as 1 is 0
    };
    enum class State {
        Walking,  // on the way
        Arrived,  // the gameplay scene is loaded, with the goal's level and truck
        Stuck,    // the way is shut (a locked level, a truck the cash does not cover)
    };

    FrontEndWalk(engine::Engine& engine, Goal goal);

    // Presses the next button when it shows and takes presses, and says what it pressed.
    std::optional<std::string> step();

    State state() const { return state_; }
    // Why the walk is stuck, in the player's words.
    const std::string& problem() const { return problem_; }

private:
    std::optional<std::string> inMainMenu();
    std::optional<std::string> inGarage();
    std::optional<std::string> inModeSelection();
    std::optional<std::string> inLevelList();
    std::optional<std::string> stuck(std::string why);
    // Presses the scene's button that calls `component`'s `operation` once per scene visit.
    std::optional<std::string> pressOnce(const char* component, const char* operation,
                                         const std::string& what);
    engine::Button* findButton(const char* component, const char* operation,
                               std::optional<int> argument = std::nullopt) const;

    engine::Engine& engine_;
    Goal goal_;
    State state_ = State::Walking;
    std::string problem_;
    std::string scene_;         // the scene of the presses below
    bool pressedOnce_ = false;  // the scene's one press (play, select, mode, level) is made
    bool triedToBuy_ = false;
};

}  // namespace game::frontend
