// The window's pictures on a machine without a display: SDL's offscreen driver over Mesa's
// software renderer draws each scene of the play order, and the gameplay scene shows the
// truck. TC_KEEP_PICTURES=DIR keeps the pictures for a person to look at.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/play/frame_drawer.hpp"
#include "apps/truckcity/play/pointer_input.hpp"
#include "apps/truckcity/play/ui_keys.hpp"
#include "apps/truckcity/run_command.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "engine/media/animator.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/static_state.hpp"
#include "render/picture.hpp"

// Mesa's driver, loaded and unloaded at run time, leaves allocations that LeakSanitizer can't
// name; the rest of AddressSanitizer stays on. (Read only by sanitizer builds.)
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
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

    // The pointer at (x, y) of the 1280x720 reference layout for `frames` frames.
    void pointAt(float x, float y, bool down, int frames = 1) {
        const app::Pointer pointer{x * kWidth / 1280.0f, y * kHeight / 720.0f, down};
        for (int i = 0; i < frames; ++i) {
            host->engine().frame(1.0 / 30);
            last = drawer->draw(*host, &pointer);
        }
    }
    void tap(float x, float y) {
        pointAt(x, y, true, 2);
        pointAt(x, y, false, 2);
    }
    bool shown(const char* path) {
        engine::SceneObject* o = host->engine().activeScene()->findPath(path);
        return o && o->activeInHierarchy();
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

// The share of the middle of the picture that is the truck's red, in sun or in a building's
// shade (level 1 starts on a street between blocks).
double redNearTheCentre(const render::Picture& p) {
    int red = 0, all = 0;
    for (int y = p.height * 3 / 10; y < p.height * 8 / 10; ++y)
        for (int x = p.width * 35 / 100; x < p.width * 65 / 100; ++x, ++all) {
            const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            if (px[0] > 20 && px[0] > 2 * px[1] && px[0] > 2 * px[2]) ++red;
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

    // The steering-wheel scheme: a wheel to drag stands where the steering buttons were.
    engine::SceneObject* wheelScheme = scene.findPath("Canvas/VehicleCanvasUI/SteeringBton");
    ASSERT_TRUE(wheelScheme && wheelScheme->get<engine::Button>().click());
    play(0.3, "gameplay-wheel");
    EXPECT_EQ(host->vehicles().controlScheme(), engine::ControlScheme::SteeringWheel);
}

// A player's touches where the layout puts things: OK, the engine button, the throttle pedal
// held, and the steering wheel dragged. Each goes through the widget's own code.
TEST_F(Offscreen, TouchesPressButtonsHoldPedalsAndTurnTheWheel) {
    game::StaticState::LevelNo = 0;
    host->engine().scenes().load("GamePlay");
    play(0.5, "touch-start");
    tap(640, 482);  // OK, at the bottom of the instructions
    EXPECT_FALSE(shown("Canvas/Instructions/Level1"));
    tap(640, 635);  // the engine button
    play(2, "touch-engine");
    ASSERT_TRUE(shown("Canvas/VehicleCanvasUI"));
    engine::VehicleController& truck = *host->vehicles().currentController();
    pointAt(1185, 575, true, 45);  // the throttle pedal, held for a second and a half
    EXPECT_GT(truck.speedKmh(), 5);
    pointAt(1185, 575, false);
    EXPECT_EQ(truck.throttle(), 0) << "letting go of the pedal lets go of the throttle";

    tap(130, 98);  // the scheme button: the steering wheel
    ASSERT_EQ(host->vehicles().controlScheme(), engine::ControlScheme::SteeringWheel);
    pointAt(190, 575, true, 2);  // grab the wheel at its hub
    pointAt(290, 575, true, 2);  // and drag it to the right
    EXPECT_GT(truck.steering(), 0.5f);
    pointAt(290, 575, false, 2);
    EXPECT_EQ(truck.steering(), 0) << "a wheel let go of comes back to the middle";

    tap(130, 98);  // the next scheme: tilt, which the mouse's place across the window stands for
    ASSERT_EQ(host->vehicles().controlScheme(), engine::ControlScheme::Gyroscope);
    pointAt(1200, 300, false, 2);
    EXPECT_GT(truck.steering(), 0.8f);
    pointAt(640, 300, false, 2);
    EXPECT_EQ(truck.steering(), 0);
}

TEST_F(Offscreen, ASliderFollowsTheFingerThatDragsIt) {
    game::StaticState::LevelNo = 2;
    host->engine().scenes().load("GamePlay");
    play(0.3, "slider-start");
    engine::SceneObject& panel = *host->engine().activeScene()->findPath("Canvas/Slider");
    panel.show();  // as the forklift's hand-over shows it
    auto& slider = panel.child(0).get<engine::Slider>();
    ASSERT_EQ(slider.value, 0);
    pointAt(95, 400, true, 2);  // the handle at the bottom of the upright track, on the left
    pointAt(95, 200, true, 2);  // pushed up
    EXPECT_GT(slider.value, 0.7f);
    pointAt(95, 200, false, 2);
    play(0.1, "slider-dragged");
    const float kept = slider.value;
    pointAt(95, 400, false, 2);  // a pointer that moves without pressing drags nothing
    EXPECT_EQ(slider.value, kept);
}

// The window's own mouse and touch events drive the pointer: a drag with the button held moves
// the settings slider's knob with it (the desktop's global pointer state, which Dear ImGui's
// back end reads, stops following a held mouse on X11), and so does a finger.
TEST_F(Offscreen, TheVolumeSliderFollowsAMouseDragAndAFingerFedAsWindowEvents) {
    host->store().setInt("Save1", 1);
    host->engine().scenes().load("MainManu");
    play(0.3, "settings-start");
    host->engine().activeScene()->findPath("Canvas/SettingPnl")->show();
    auto& volume =
        host->engine().activeScene()->findPath("Canvas/SettingPnl/MySlider")->get<engine::Slider>();
    app::PointerInput input;
    const auto feed = [&](SDL_Event e, float referenceX) {
        const float x = referenceX * kWidth / 1280, y = 214.0f * kHeight / 720;
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) {
            e.tfinger.x = x / kWidth;
            e.tfinger.y = y / kHeight;
        } else if (e.type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(x);
            e.motion.y = static_cast<int>(y);
        } else {
            e.button.x = static_cast<int>(x);
            e.button.y = static_cast<int>(y);
            e.button.button = SDL_BUTTON_LEFT;
        }
        input.event(e, kWidth, kHeight);
        const app::Pointer pointer = input.frame();
        host->engine().frame(1.0 / 30);
        last = drawer->draw(*host, &pointer);
    };
    const auto event = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    feed(event(SDL_MOUSEBUTTONDOWN), 760);  // the knob sits at the right end: grab it near there
    for (int x = 720; x >= 480; x -= 40) feed(event(SDL_MOUSEMOTION), static_cast<float>(x));
    feed(event(SDL_MOUSEBUTTONUP), 480);
    EXPECT_NEAR(volume.value, (480.0f - 340) / 520, 0.03) << "the knob follows the mouse";
    EXPECT_NEAR(host->store().getFloat("Muics"), volume.value, 1e-6) << "and the volume is kept";
    feed(event(SDL_MOUSEMOTION), 800);  // moved without the button: nothing moves
    EXPECT_NEAR(volume.value, (480.0f - 340) / 520, 0.03);

    feed(event(SDL_FINGERDOWN), 500);
    for (int x = 520; x <= 800; x += 40) feed(event(SDL_FINGERMOTION), static_cast<float>(x));
    feed(event(SDL_FINGERUP), 800);
    EXPECT_NEAR(volume.value, (800.0f - 340) / 520, 0.03) << "the knob follows the finger";
}

// What a phone or a browser has: the same shaders and calls on an OpenGL ES 3.0 context.
TEST(OpenGlEs, TheGameplaySceneDrawsTheSameOnOpenGlEs3) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    app::useOffscreenVideo();
    app::WindowOptions options = app::offscreenWindow(kWidth, kHeight);
    options.openGlEs = true;
    app::GameWindow window(options);
    ASSERT_NE(window.glDescription().find("OpenGL ES 3"), std::string::npos)
        << window.glDescription();
    app::TemporaryDirectory dir;
    app::GameHostOptions hostOptions;
    hostOptions.storeFile = dir.path() / "settings.db";
    hostOptions.storeMessages = [](std::string_view) {};
    app::GameHost host(hostOptions);
    app::FrameDrawer drawer(window, [](const std::string&) {});
    game::StaticState::LevelNo = 0;
    host.engine().scenes().load("GamePlay");
    app::DrawnFrame drawn;
    for (int i = 0; i < 15; ++i) {
        host.engine().frame(1.0 / 30);
        drawn = drawer.draw(host);
    }
    const render::Picture picture = render::readFramebuffer(window.width(), window.height());
    EXPECT_GT(colours(picture), 40u);
    EXPECT_GT(drawn.shapes, 20u);
}

// The share of the picture within `rect` (fractions of it) of a colour near `rgb`.
double shareOf(const render::Picture& p, std::array<int, 3> rgb, float x0, float y0, float x1,
               float y1) {
    int near = 0, all = 0;
    for (int y = static_cast<int>(p.height * y0); y < static_cast<int>(p.height * y1); ++y)
        for (int x = static_cast<int>(p.width * x0); x < static_cast<int>(p.width * x1);
             ++x, ++all) {
            const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(px[c] - rgb[static_cast<std::size_t>(c)]);
            if (d < 60) ++near;
        }
    return all ? static_cast<double>(near) / all : 0;
}

TEST_F(Offscreen, TheFadePanelIsBlackWhileItsFadeIsOnAndSeeThroughOnceLifted) {
    host->engine().scenes().load("GamePlay");
    play(0.3, "fade-before");
    engine::SceneObject& black = *game::GameManager::instance->BlackPnl;
    black.show();
    black.get<engine::Animator>().setBool("BlackPnl", true);
    EXPECT_GT(shareOf(play(0.1, "fade-on"), {0, 0, 0}, 0, 0, 1, 1), 0.95);
    black.get<engine::Animator>().setBool("BlackPnl", false);  // lifted, still shown
    EXPECT_LT(shareOf(play(0.1, "fade-lifted"), {0, 0, 0}, 0, 0, 1, 1), 0.5);
}

TEST_F(Offscreen, AdsShowAsPlaceholdersAndAFullScreenOneCoversTheWindowUntilItCloses) {
    host->engine().scenes().load("GamePlay");
    play(1.5, "ads-loading");  // the network's first fill
    engine::AdService& ads = host->platform().ads();
    ads.adSeconds = 1;
    ads.ShowBannerTopLeft();
    play(0.2, "ads-banner");
    const std::array<int, 3> placeholder{242, 217, 77};
    EXPECT_GT(shareOf(render::readFramebuffer(kWidth, kHeight), placeholder, 0, 0, 0.2f, 0.05f),
              0.8)
        << "the banner in its corner";
    ads.ShowInterstitial();
    ASSERT_TRUE(ads.showing());
    const render::Picture covered = play(0.2, "ads-interstitial");
    EXPECT_GT(shareOf(covered, {20, 20, 26}, 0, 0.8f, 1, 1), 0.9) << "the whole window is the ad";
    play(1.2, "ads-closed");
    EXPECT_FALSE(ads.showing());

    ads.ShowNoInternetNotice();
    play(0.2, "ads-notice");
    engine::Button* close = app::firstButtonOfShownPanel(host->engine().persistentScene());
    ASSERT_NE(close, nullptr) << "the notice is a panel with its close button";
    EXPECT_TRUE(close->click());
    EXPECT_FALSE(ads.NoInternetNotice->activeSelf());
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
    for (const char* picture : {"frame-00001.png", "frame-00002.png"})
        EXPECT_GT(std::filesystem::file_size(dir.path() / "pictures" / picture), 10'000u)
            << picture;
}

}  // namespace
