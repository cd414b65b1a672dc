#pragma once
// Plays a scenario story against the small content folder beside these tests (its own
// scenes, not the game's), and gives the runner's report when an expectation failed.

#include <sstream>
#include <string>

#include "apps/truckcity/scenario/scenario_runner.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/content_scenes.hpp"

namespace tc_test {

inline std::string runContentStory(const std::string& script) {
    scenario::RunOptions options;
    options.registerScenes = [](engine::Engine& e) {
        engine::registerContentScenes(e.scenes(),
                                      std::string(TC_SOURCE_DIR) + "/tests/game/frontend/content");
    };
    std::ostringstream out, report;
    scenario::ScenarioRunner runner(options, out, report);
    const auto outcome = runner.runText("story.scn", script);
    return outcome == scenario::FileOutcome::Passed ? "" : report.str() + out.str();
}

}  // namespace tc_test
