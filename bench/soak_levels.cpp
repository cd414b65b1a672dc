// Soak: many levels back to back in one process, each played by the driver for a short
// stretch of game time, to show that nothing is left behind between levels. Prints the
// resident memory after the first levels and at the end, and what is alive between levels:
// timed sequences, delayed calls and scene objects.
//
//     soak_levels [LEVELS] [GAME-SECONDS-PER-LEVEL]     (default 1000 and 20)

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bench/campaign_run.hpp"
#include "driver/campaign.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

struct Alive {
    std::size_t sequences, delayedCalls, objects;
};

Alive alive(engine::Engine& e) {
    std::size_t objects = e.persistentScene().objectCount();
    if (const engine::Scene* s = e.activeScene()) objects += s->objectCount();
    return {e.scheduler().liveCount(), e.delayedCallCount(), objects};
}

void print(const char* when, int levels, double mb, const Alive& a) {
    std::printf(
        "%-6s after %4d levels: %8.2f MB resident, %zu sequences, %zu delayed calls, "
        "%zu objects\n",
        when, levels, mb, a.sequences, a.delayedCalls, a.objects);
}

}  // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::atoi(argv[1]) : 1000;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 20;
    if (levels < 1 || !(seconds > 0)) {
        std::fprintf(stderr, "usage: soak_levels [LEVELS] [GAME-SECONDS-PER-LEVEL]\n");
        return 2;
    }
    bench::pinToOneCore();
    bench::FreshGame game;
    engine::Engine& e = game.host->engine();
    constexpr int kWarmUp = 10;  // every level once: the allocator has seen each scene
    double startMb = 0;
    Alive startAlive{};
    for (int i = 0; i < levels; ++i) {
        driver::CampaignOptions options;
        options.firstLevel = options.lastLevel = 1 + i % 10;
        options.levelBudgetSeconds = seconds;
        std::ostringstream quiet;
        driver::playCampaign(e, game.host->store(), options, quiet);
        if (i + 1 == std::min(kWarmUp, levels)) {
            startMb = residentMegabytes();
            startAlive = alive(e);
            print("start", i + 1, startMb, startAlive);
        }
    }
    const double endMb = residentMegabytes();
    print("end", levels, endMb, alive(e));
    std::printf("growth %.2f MB (goal < 1 MB) %s\n", endMb - startMb,
                endMb - startMb < 1 ? "met" : "MISSED");
    return 0;
}
