/*
 * Sets up an offscreen window and a drawer once, then is called after the frames of a run and
 * saves a numbered PNG whenever enough game time has passed. Problems while drawing or saving are
 * written to the run's error stream and don't stop the run.
 */
#include "apps/truckcity/campaign_pictures.hpp"

#include <ostream>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/play/frame_drawer.hpp"
#include "apps/truckcity/play/game_window.hpp"
#include "engine/core/text.hpp"

namespace app {

CampaignPictures::CampaignPictures(std::filesystem::path dir, double every, std::ostream& err)
    : dir_(std::move(dir)), every_(every), err_(err) {
    std::filesystem::create_directories(dir_);
    // The video driver is chosen when SDL's video starts, so the hint has to precede the window.
    useOffscreenVideo();
    window_ = std::make_unique<GameWindow>(offscreenWindow(1280, 720));
    drawer_ = std::make_unique<FrameDrawer>(
        *window_, [this](const std::string& m) { err_ << "truckcity run: " << m << '\n'; });
}

// Defined here because the header only forward-declares the window and the drawer, and unique_ptr
// needs their full types to delete them.
CampaignPictures::~CampaignPictures() = default;

void CampaignPictures::afterFrame(GameHost& host, double gameTime) {
    // The small allowance absorbs rounding in summed frame times: 1.0199999999 counts as 1.02.
    // `next_` starts at 0, so the first call takes a picture.
    if (gameTime + 1e-9 < next_) return;
    // Counted from this frame, not from the missed due time: with `every_` at 1, a jump to 5.5
    // gives one picture and the next is due at 6.5.
    next_ = gameTime + every_;
    drawer_->draw(host);
    savePicture(*window_, (dir_ / engine::formatted("frame-%05d.png", ++written_)).string(),
                [this](const std::string& m) { err_ << "truckcity run: " << m << '\n'; });
    // Presented only after the picture is read, since a buffer swap may leave the drawn contents
    // undefined.
    window_->present();
}

}  // namespace app
