/*
 * Gives a run without a window its pictures: open() sets up a hidden window with a drawer on it,
 * and take() draws the game there and saves the result as a numbered PNG.
 */
#include "apps/truckcity/play/run_pictures.hpp"

#include <cstdio>

#include "apps/truckcity/play/frame_drawer.hpp"

namespace app {

RunPictures::RunPictures(std::filesystem::path dir, std::ostream& err)
    : dir_(std::move(dir)), err_(err) {}

// Defined here because unique_ptr needs the complete window and drawer types to delete them.
RunPictures::~RunPictures() = default;

std::unique_ptr<RunPictures> RunPictures::open(const std::filesystem::path& dir,
                                               std::ostream& err) {
    // The constructor is private, so make_unique can't reach it.
    std::unique_ptr<RunPictures> p(new RunPictures(dir, err));
    try {
        std::filesystem::create_directories(dir);
        // Has to come before the window, which is created on the driver chosen by then.
        useOffscreenVideo();
        p->window_ = std::make_unique<GameWindow>(offscreenWindow(1280, 720));
        p->drawer_ = std::make_unique<FrameDrawer>(
            *p->window_, [&err](const std::string& m) { err << "truckcity run: " << m << '\n'; });
    } catch (const std::exception& e) {
        err << "truckcity run: no pictures (" << e.what() << ")\n";
        return nullptr;
    }
    return p;
}

void RunPictures::take(GameHost& host, int second) {
    drawer_->draw(host);
    // Second 7 gives second-007.png; from 1000 on the number simply grows wider.
    char name[32];
    std::snprintf(name, sizeof name, "second-%03d.png", second);
    savePicture(*window_, (dir_ / name).string(),
                [this](const std::string& m) { err_ << "truckcity run: " << m << '\n'; });
}

}  // namespace app
