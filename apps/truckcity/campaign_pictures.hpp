#pragma once
// Pictures of a campaign run: an offscreen window (no display needed) draws the game every
// `every` seconds of game time into DIR/frame-NNNN.png, through the window's own renderer.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>

namespace app {

class GameHost;
class GameWindow;
class FrameDrawer;

class CampaignPictures {
public:
    // Throws what the window throws when no offscreen context can be made.
    CampaignPictures(std::filesystem::path dir, double every, std::ostream& err);
    ~CampaignPictures();

    // Draws and saves a picture when one is due.
    void afterFrame(GameHost& host, double gameTime);
    int written() const { return written_; }

private:
    std::filesystem::path dir_;
    double every_;
    std::ostream& err_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<FrameDrawer> drawer_;
    double next_ = 0;
    int written_ = 0;
};

}  // namespace app
