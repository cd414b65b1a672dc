// The game's own scenes in content/, read with the game's components: every scene loads clean,
// and the gameplay scene holds a group for each of the ten levels.

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/io/content_scenes.hpp"
#include "engine/io/scene_loader.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(TC_SOURCE_DIR) / "content";

TEST(ContentScenes, EverySceneInContentLoadsClean) {
    std::vector<engine::SceneProblem> problems;
    const auto scenes = engine::listContentScenes(kContent, problems);
    engine::SceneLoadOptions options;
    options.contentDir = kContent;
    for (const auto& s : scenes) {
        const auto found = engine::validateSceneFile(s.file, options);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    EXPECT_TRUE(problems.empty()) << engine::describe(problems);
}

TEST(ContentScenes, GamePlayHoldsTenLevelGroupsFindableByTheNumberThePlayerSees) {
    engine::Engine engine;
    auto scene =
        engine::loadSceneFileOrThrow(engine, kContent / "scenes" / "GamePlay.json", "GamePlay");
    for (int n = 1; n <= 10; ++n)
        EXPECT_NE(scene->findPath("Levels/Level" + std::to_string(n) + "/Trailer"), nullptr) << n;
    EXPECT_EQ(scene->findPath("Levels/Level11"), nullptr);
}

}  // namespace
