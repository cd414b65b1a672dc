#pragma once
// What `truckcity play` was asked to do.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

class GameHost;

struct PlayOptions {
    std::filesystem::path store;  // empty: the player's own progress
    std::string scene;            // empty: the first of the play order
    std::optional<int> level;     // 1 to 10, as the level list shows them
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool openGlEs = false;            // an OpenGL ES 3.0 context, as on a phone or in a browser
    std::string screenshot;           // a PNG of the frame at quitAfter
    std::optional<double> quitAfter;  // seconds of play, then the window closes
    std::string framesDir;            // a PNG every `every` seconds
    double every = 1;
    bool trace = false;            // scene changes, what comes into reach, and the log, on stderr
    std::filesystem::path record;  // the run's replay; empty: the replays folder (not offscreen)
    // For tests, before each drawn frame's events are read: what a pad or a finger would do
    // now. Returning false closes the window.
    std::function<bool(GameHost&)> eachLoop;
};

}  // namespace app
