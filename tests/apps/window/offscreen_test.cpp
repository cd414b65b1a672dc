// The window's pictures on a machine without a display: SDL's offscreen driver over Mesa's
// software renderer draws each scene of the play order, and the gameplay scene shows the
// truck. TC_KEEP_PICTURES=DIR keeps the pictures for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/play/frame_drawer.hpp"
#include "apps/truckcity/play/ui_keys.hpp"
#include "apps/truckcity/run_command.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "engine/ui/button.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/static_state.hpp"
#include "render/picture.hpp"

// Mesa's driver, loaded and unloaded at run time, leaves allocations that LeakSanitizer can't
// name; the rest of AddressSanitizer stays on. (Read only by sanitizer builds.)
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

constexpr int kWidth = 640, kHeight = 360;

class Offscreen : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app::useOffscreenVideo();
        window = std::make_unique<app::GameWindow>(app::offscreenWindow(kWidth, kHeight));
        app::GameHostOptions options;
        options.storeFile = temporary.path() / "settings.db";
        options.storeMessages = [](std::string_view) {};
        host = std::make_unique<app::GameHost>(options);
        drawer = std::make_unique<app::FrameDrawer>(*window, [](const std::string&) {});
    }

    // Plays `seconds` at 30 frames a second, drawing each, and returns the last picture.
    render::Picture play(double seconds, const std::string& name) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            host->engine().frame(1.0 / 30);
            last = drawer->draw(*host);
        }
        render::Picture picture = render::readFramebuffer(window->width(), window->height());
        if (const char* keep = std::getenv("TC_KEEP_PICTURES"))
            render::writePng(picture, std::filesystem::path(keep) / (name + ".png"));
        return picture;
    }

    app::TemporaryDirectory temporary;
    std::unique_ptr<app::GameWindow> window;
    std::unique_ptr<app::GameHost> host;
    std::unique_ptr<app::FrameDrawer> drawer;
    app::DrawnFrame last;
};

// Distinct colours, counted coarsely: a picture of one flat colour has one.
std::size_t colours(const render::Picture& p) {
    std::vector<bool> seen(1 << 15);
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const std::size_t key =
            (p.rgba[i] >> 3) << 10 | (p.rgba[i + 1] >> 3) << 5 | p.rgba[i + 2] >> 3;
        if (!seen[key]) ++n;
        seen[key] = true;
    }
    return n;
}

// The share of the middle of the picture that is the truck's red.
double redNearTheCentre(const render::Picture& p) {
    int red = 0, all = 0;
    for (int y = p.height * 3 / 10; y < p.height * 8 / 10; ++y)
        for (int x = p.width * 35 / 100; x < p.width * 65 / 100; ++x, ++all) {
            const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            if (px[0] > 70 && px[0] > 2 * px[1] && px[0] > 2 * px[2]) ++red;
        }
    return all ? static_cast<double>(red) / all : 0;
}

TEST_F(Offscreen, EveryScenePaintsAPicture) {
    for (const std::string& scene : host->engine().scenes().names()) {
        if (scene == "ProvingGround") continue;
        host->engine().scenes().load(scene);
        const render::Picture picture = play(0.5, scene);
        ASSERT_EQ(picture.width, kWidth);
        // Something of the scene itself, over the sky: its shapes, or its UI.
        EXPECT_TRUE(last.shapes > 0 || last.uiDrawCalls > 0) << scene << " drew only the sky";
        EXPECT_GT(colours(picture), 20u) << scene << " looks blank";
    }
}

TEST_F(Offscreen, TheGameplaySceneShowsTheTruckAndItsControls) {
    game::StaticState::LevelNo = 0;
    host->engine().scenes().load("GamePlay");
    play(0.5, "gameplay-instructions");
    engine::Scene& scene = *host->engine().activeScene();
    for (const char* step : {"OK", "the engine button"}) {
        engine::Button* button = app::firstButtonOfShownPanel(scene);
        if (!button) button = game::GameManager::instance->EngineButton->find<engine::Button>();
        ASSERT_TRUE(button && button->click()) << "nothing to press for " << step;
        play(1.5, std::string("gameplay-") + (step[0] == 'O' ? "engine" : "driving"));
    }
    const render::Picture picture = play(0.5, "gameplay");
    EXPECT_GT(redNearTheCentre(picture), 0.05) << "the truck is not in view";
    EXPECT_LE(last.drawCalls(), 100) << "draw calls of a gameplay frame";
    EXPECT_GT(last.shapes, 20u);
}

TEST(RunPictures, AHeadlessRunWritesAPictureOfEachSecondItReports) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    app::TemporaryDirectory dir;
    std::ostringstream out, err;
    ASSERT_EQ(runRunCommand({"--drive", "2", "--frames", (dir.path() / "pictures").string(),
                             "--store", (dir.path() / "settings.db").string()},
                            out, err),
              0)
        << err.str();
    for (const char* picture : {"second-001.png", "second-002.png"})
        EXPECT_GT(std::filesystem::file_size(dir.path() / "pictures" / picture), 10'000u)
            << picture;
}

}  // namespace
