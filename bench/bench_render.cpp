// A gameplay frame drawn offscreen at 1280x720 by Mesa's software renderer (the scene, its UI
// and a glFinish, so the picture is really made) with the device tier's shadows and particles,
// against the same frame in the flat look (shapes and sky only) in the same run. Goals: at
// most 16.7 ms and 100 draw calls (counters), and no slower than 1.5 times the flat frame.
// Run it as a two-core machine would: LP_NUM_THREADS=2 bin/bench_render

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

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

// Level 1 under way: instructions read, engine started, a second of throttle up the level's
// road, then braked to a stand with the engine running: every frame then shows the same
// picture (the exhaust still rising), whichever look draws it.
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
        control("throttle").hold();
        e.runFrames(60, kFrame);
        control("throttle").release();
        control("brake").hold();
        const engine::VehicleController& truck = *engine::VehiclePackage::of(e).currentController();
        for (int i = 0; i < 600 && truck.speedKmh() > 0.5f; ++i) e.frame(kFrame);
        control("brake").release();
        e.runFrames(60, kFrame);
        // Each look's shaders are built when first drawn: not in a measured frame.
        for (bool flat : {true, false}) {
            drawer->setFlat(flat);
            drawer->draw(*host);
        }
    }

    engine::DrivingControl& control(const std::string& input) {
        for (auto* c : host->engine().activeScene()->findAll<engine::DrivingControl>())
            if (c->input == input) return *c;
        throw std::runtime_error("the gameplay scene has no " + input + " control");
    }
};

Gameplay& gameplay() {
    static Gameplay g;
    return g;
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The truck keeps driving between frames, as in play, so the particles are those of a
// running engine; a frame's game time is a sixtieth of a second.
void drawFrames(benchmark::State& state, bool flat) {
    Gameplay& g = gameplay();
    g.drawer->setFlat(flat);
    app::DrawnFrame drawn;
    double workSeconds = 0;
    int shadowPasses = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.host->engine().frame(kFrame);
        const double before = processSeconds();
        state.ResumeTiming();
        drawn = g.drawer->draw(*g.host);
        glFinish();
        state.PauseTiming();
        workSeconds += processSeconds() - before;
        shadowPasses += drawn.shadowsCast ? 1 : 0;
        state.ResumeTiming();
    }
    // The renderer's threads' time too: a steadier figure than the wall clock on a busy machine.
    state.counters["all_threads_ms"] =
        benchmark::Counter(workSeconds * 1e3 / static_cast<double>(state.iterations()));
    state.counters["draw_calls"] = drawn.drawCalls();
    state.counters["shapes"] = static_cast<double>(drawn.shapes);
    state.counters["drawn"] = static_cast<double>(drawn.drawnShapes);
    state.counters["particles"] = static_cast<double>(drawn.particles);
    // The share of frames that drew the shadow map again: nothing casting moved in the others.
    state.counters["shadow_passes"] =
        benchmark::Counter(shadowPasses, benchmark::Counter::kAvgIterations);
}

void BM_GameplayFrameFlat(benchmark::State& state) {
    drawFrames(state, true);
}
BENCHMARK(BM_GameplayFrameFlat)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameDrawing(benchmark::State& state) {
    drawFrames(state, false);
}
BENCHMARK(BM_GameplayFrameDrawing)->Unit(benchmark::kMillisecond);

// A frame of 0.02 s, so that each one holds a physics step, as the busiest frames do.
void BM_GameplayFrameSimulation(benchmark::State& state) {
    Gameplay& g = gameplay();
    for (auto _ : state) g.host->engine().frame(0.02);
    state.counters["km_h"] =
        engine::VehiclePackage::of(g.host->engine()).currentController()->speedKmh();
}
BENCHMARK(BM_GameplayFrameSimulation)->Unit(benchmark::kMillisecond);

// BENCH_RENDER_PICTURE=FILE.png: the measured frame, as a picture to look at.
void savePictureIfAsked() {
    const char* file = std::getenv("BENCH_RENDER_PICTURE");
    if (!file) return;
    Gameplay& g = gameplay();
    g.drawer->setFlat(false);
    for (int i = 0; i < 30; ++i) {
        g.host->engine().frame(kFrame);
        g.drawer->draw(*g.host);
    }
    app::savePicture(*g.window, file, [](const std::string& line) { std::puts(line.c_str()); });
}

}  // namespace

int main(int argc, char** argv) {
    try {
        savePictureIfAsked();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_render: %s\n", e.what());
        return 1;
    }
    return bench::runAndCompare(argc, argv,
                                {{"BM_GameplayFrameDrawing", "BM_GameplayFrameFlat", 1.5},
                                 {"BM_GameplayFrameDrawing", "BM_GameplayFrameSimulation", 0}},
                                {{"BM_GameplayFrameDrawing", 16.7e-3}});
}
