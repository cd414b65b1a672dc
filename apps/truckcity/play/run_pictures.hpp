#pragma once
// Pictures of a headless run: an offscreen window (SDL's offscreen driver over Mesa) that
// draws the game as the window would, one PNG for each second the run reports.

#include <filesystem>
#include <memory>
#include <ostream>

namespace app {

class FrameDrawer;
class GameHost;
class GameWindow;

class RunPictures {
public:
    // Nothing, with a line on `err`, when no offscreen window can be had: the run goes on
    // without pictures.
    static std::unique_ptr<RunPictures> open(const std::filesystem::path& dir, std::ostream& err);
    ~RunPictures();

    // Draws the game as it stands and writes DIR/second-NNN.png.
    void take(GameHost& host, int second);

private:
    RunPictures(std::filesystem::path dir, std::ostream& err);
    std::filesystem::path dir_;
    std::ostream& err_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<FrameDrawer> drawer_;
};

}  // namespace app
