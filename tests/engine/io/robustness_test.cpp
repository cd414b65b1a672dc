// Input that no designer would write: the loader answers with problems, never a crash or a
// hang. (tools/fuzz/ throws far more at it; these are the cases worth keeping.)

#include <gtest/gtest.h>

#include <random>

#include "engine/io/scene_loader.hpp"
#include "tests/engine/io/io_test_components.hpp"

namespace {

engine::SceneLoadResult load(const std::string& text, std::size_t maxObjects = 200'000) {
    engine::Engine engine;
    engine::SceneLoadOptions options;
    options.maxObjects = maxObjects;
    return engine::loadScene(engine, text, "T", "t.json", options);
}

bool saysSomewhere(const engine::SceneLoadResult& r, const std::string& words) {
    return engine::describe(r.problems).find(words) != std::string::npos;
}

TEST(SceneRobustness, ObjectsNestedTooDeepAreRefused) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < 60; ++i) text += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < 60; ++i) text += "]}";
    text += "]}";
    const auto r = load(text);
    EXPECT_EQ(r.scene, nullptr);
    EXPECT_TRUE(saysSomewhere(r, "nested deeper than")) << engine::describe(r.problems);
}

TEST(SceneRobustness, TemplatesThatContainThemselvesStopAtTheDepthLimit) {
    const auto r = load(
        iotest::json("{'objects': [{'use': 'T'}], 'templates': {'T': {'name': 'x', 'children': "
                     "[{'use': 'T', 'name': 'a'}, {'use': 'T', 'name': 'b'}]}}}"));
    EXPECT_EQ(r.scene, nullptr);
    ASSERT_EQ(r.problems.size(), 1u) << engine::describe(r.problems);
    EXPECT_TRUE(saysSomewhere(r, "objects nested deeper than 48 levels"));
}

TEST(SceneRobustness, TemplatesThatMultiplyStopAtTheObjectLimit) {
    // Ten of ten of ten...: a hundred thousand objects from a few lines.
    std::string templates;
    for (int level = 1; level <= 5; ++level) {
        std::string children;
        for (int k = 0; k < 10; ++k)
            children += std::string(k ? ", " : "") + "{'use': 'T" + std::to_string(level + 1) +
                        "', 'name': 'c" + std::to_string(k) + "'}";
        templates += "'T" + std::to_string(level) + "': {'children': [" + children + "]}, ";
    }
    templates += "'T6': {}";
    const auto r = load(iotest::json("{'objects': [{'use': 'T1', 'name': 'root'}], 'templates': {" +
                                     templates + "}}"),
                        5'000);
    EXPECT_EQ(r.scene, nullptr);
    ASSERT_EQ(r.problems.size(), 1u) << engine::describe(r.problems);
    EXPECT_TRUE(saysSomewhere(r, "more than 5000 objects"));
}

TEST(SceneRobustness, HugeRangesAreRefusedBeforeTheyAreExpanded) {
    const auto r =
        load(iotest::json("{'objects': [{'name': 'A', 'components': [{'type': 'IoDirector', "
                          "'panels': [{'each': 'A{0..999999999999}'}]}]}]}"));
    EXPECT_TRUE(saysSomewhere(r, "at most 10000 entries")) << engine::describe(r.problems);
}

// A scene with a bit of everything: templates, overrides, components, references and ranges.
const char* kSample = R"({
  "levels": 2,
  "templates": {"Level": {"active": false, "children": [
    {"name": "Trailer", "components": [{"type": "IoLamp", "brightness": 2, "color": [1, 0.5, 0]}]},
    {"name": "Start", "position": [0, 0, 5], "rotation": [0, 90, 0]}]}},
  "objects": [
    {"name": "Levels", "children": [
      {"use": "Level", "name": "Level1"},
      {"use": "Level", "name": "Level2", "children": [{"name": "Trailer", "scale": [2, 2, 2]}]}]},
    {"name": "Audio", "components": [{"type": "IoSpeaker", "volume": 0.5, "//": "music"}]},
    {"name": "Game", "tag": "GameController", "children": [{"name": "Fail", "active": false}],
     "components": [{"type": "IoDirector", "failPanel": "./Fail", "music": "Audio",
       "levels": [{"each": "Levels/Level{1..2}"}], "trailers": ["Levels/Level1/Trailer",
       "Levels/Level2/Trailer"], "speeds": [1.5, 2], "names": ["a\"b", "\u00e9"],
       "points": [[0, 0, 0]], "ok": true, "level": -3, "title": "x"}]}]})";

TEST(SceneRobustness, EveryPrefixAndRandomDamageOfASceneGivesProblemsOrAScene) {
    const std::string text = kSample;
    ASSERT_NE(load(text).scene, nullptr) << engine::describe(load(text).problems);
    for (std::size_t n = 0; n < text.size(); ++n) {
        const auto r = load(text.substr(0, n));
        EXPECT_EQ(r.scene, nullptr);
        EXPECT_FALSE(r.problems.empty());
    }
    std::mt19937 random(1234);
    for (int round = 0; round < 500; ++round) {
        std::string damaged = text;
        for (int k = 0; k < 3; ++k)
            damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
        const auto r = load(damaged);
        EXPECT_EQ(r.scene == nullptr, !r.problems.empty());
    }
}

}  // namespace
