// The whole campaign headless on one core, through the driver: how many seconds of game time
// one second of wall time plays (goal: at least 2,000). Beside it, one frame of the gameplay
// scene with the whole city loaded and nobody at the controls (goal: at most 10 us): what a
// frame costs when nothing changes. The campaign recorded into a replay, against the same
// campaign unrecorded: what the recording costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "apps/truckcity/replay/level_marks.hpp"
#include "apps/truckcity/replay/recorder.hpp"
#include "bench/campaign_run.hpp"
#include "bench/ratio_reporter.hpp"
#include "driver/campaign.hpp"

namespace {

constexpr double kGameOverWallGoal = 2000;
constexpr double kIdleFrameGoalSeconds = 10e-6;

double gameSeconds = 0, wallSeconds = 0;

void BM_CampaignHeadless(benchmark::State& state) {
    bench::pinToOneCore();
    for (auto _ : state) {
        bench::FreshGame game;
        driver::CampaignOptions options;
        options.levelBudgetSeconds = 600;
        std::ostringstream progress;
        const driver::CampaignResult r =
            driver::playCampaign(game.host->engine(), game.host->store(), options, progress);
        gameSeconds = r.gameSeconds;
        wallSeconds = r.wallSeconds;
        state.counters["game_s"] = r.gameSeconds;
        state.counters["completed"] = static_cast<double>(
            std::count_if(r.rows.begin(), r.rows.end(), [](const driver::LevelRow& row) {
                return row.result == driver::LevelResult::Completed;
            }));
    }
}
BENCHMARK(BM_CampaignHeadless)->Iterations(1)->Unit(benchmark::kSecond);

void BM_CampaignRecorded(benchmark::State& state) {
    bench::pinToOneCore();
    for (auto _ : state) {
        bench::FreshGame game;
        driver::CampaignOptions options;
        options.levelBudgetSeconds = 600;
        app::RunRecorder recorder(*game.host, game.folder.path() / "campaign.replay", options.seed,
                                  options.framesPerSecond);
        app::markLevels(recorder, options);
        std::ostringstream progress;
        driver::playCampaign(game.host->engine(), game.host->store(), options, progress);
        recorder.finish();
        state.counters["replay_bytes"] =
            static_cast<double>(std::filesystem::file_size(recorder.file()));
    }
}
BENCHMARK(BM_CampaignRecorded)->Iterations(1)->Unit(benchmark::kSecond);

void BM_GamePlayIdle(benchmark::State& state) {
    bench::pinToOneCore();
    bench::FreshGame game;
    engine::Engine& e = game.host->engine();
    e.scenes().load("GamePlay");
    e.frame(0.02);
    for (auto _ : state) e.frame(0.02);  // one game-time frame at the campaign's rate
}
BENCHMARK(BM_GamePlayIdle);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::runAndCompare(
        argc, argv, {{"BM_CampaignRecorded/iterations:1", "BM_CampaignHeadless/iterations:1", 1.1}},
        {{"BM_GamePlayIdle", kIdleFrameGoalSeconds}});
    if (wallSeconds > 0) {
        const double ratio = gameSeconds / wallSeconds;
        std::printf("ratio game time / wall time = %.0f (goal >= %.0f) %s\n", ratio,
                    kGameOverWallGoal, ratio >= kGameOverWallGoal ? "met" : "MISSED");
    }
    return status;
}
