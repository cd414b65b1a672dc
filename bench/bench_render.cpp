// A gameplay frame drawn offscreen at 1280x720 by Mesa's software renderer (the scene, its UI
// and a glFinish, so the picture is really made), against the same frame's simulation in the
// same run. The draw calls of the frame are a counter; the goal is at most 100.

#include <epoxy/gl.h>

#include <cstdio>
#include <memory>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/play/frame_drawer.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "bench/ratio_reporter.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicle/driving_control.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/static_state.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;

// Level 1 under way: instructions read, engine started, the throttle held (the truck drives
// up the level's road until the city stops it; the frame costs the same either way).
struct Gameplay {
    app::TemporaryDirectory dir;
    std::unique_ptr<app::GameWindow> window;
    std::unique_ptr<app::GameHost> host;
    std::unique_ptr<app::FrameDrawer> drawer;

    Gameplay() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        app::useOffscreenVideo();
        window = std::make_unique<app::GameWindow>(app::offscreenWindow(1280, 720));
        app::GameHostOptions options;
        options.storeFile = dir.path() / "settings.db";
        options.storeMessages = [](std::string_view) {};
        host = std::make_unique<app::GameHost>(options);
        drawer = std::make_unique<app::FrameDrawer>(*window, [](const std::string&) {});
        game::StaticState::LevelNo = 0;
        engine::Engine& e = host->engine();
        e.scenes().load("GamePlay");
        e.runFrames(30, kFrame);
        game::GameManager& gm = *game::GameManager::instance;
        gm.InsPanels[0]->child(0).get<engine::Button>().click();
        gm.EngineButton->get<engine::Button>().click();
        e.runFrames(120, kFrame);
        for (auto* c : e.activeScene()->findAll<engine::DrivingControl>())
            if (c->input == "throttle") c->hold();
        e.runFrames(60, kFrame);
    }
};

Gameplay& gameplay() {
    static Gameplay g;
    return g;
}

// A frame of 0.02 s, so that each one holds a physics step, as the busiest frames do.
void BM_GameplayFrameSimulation(benchmark::State& state) {
    Gameplay& g = gameplay();
    for (auto _ : state) g.host->engine().frame(0.02);
    state.counters["km_h"] =
        engine::VehiclePackage::of(g.host->engine()).currentController()->speedKmh();
}
BENCHMARK(BM_GameplayFrameSimulation)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameDrawing(benchmark::State& state) {
    Gameplay& g = gameplay();
    app::DrawnFrame drawn;
    for (auto _ : state) {
        drawn = g.drawer->draw(*g.host);
        glFinish();
    }
    state.counters["draw_calls"] = drawn.drawCalls();
    state.counters["shapes"] = static_cast<double>(drawn.shapes);
}
BENCHMARK(BM_GameplayFrameDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The ratio is for reading, not a goal of its own: the frame budget is the figure.
    return bench::runAndCompare(argc, argv,
                                {{"BM_GameplayFrameDrawing", "BM_GameplayFrameSimulation", 0}},
                                {{"BM_GameplayFrameDrawing", 16.7e-3}});
}
