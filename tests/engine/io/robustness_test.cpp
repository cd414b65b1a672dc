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

TEST(SceneRobustness, TemplatesThatUseThemselvesAreRefusedNamingThePath) {
    struct Case {
        const char* used;
        const char* templates;
        const char* says;
    };
    const Case cases[] = {
        // 150 bytes that once kept the loader busy for minutes and ate gigabytes.
        {"L",
         "{'L': {'children': [{'use': 'L', 'name': 'A', 'children': [{'use': 'L', 'name': "
         "'A'}]}]}}",
         "the template 'L' uses itself and would never end: 'L' (its child 'A') uses 'L'"},
        {"T", "{'T': {'use': 'T'}}", "'T' uses 'T'"},
        {"U", "{'T': {'children': [{'name': 'a', 'children': [{'use': 'U'}]}]}, 'U': {'use': 'T'}}",
         "'T' (its child 'a/(unnamed)') uses 'U', 'U' uses 'T'"},
        {"T",
         "{'T': {'name': 'x', 'children': [{'use': 'T', 'name': 'a'}, {'use': 'T', 'name': 'b'}]}}",
         "'T' (its child 'a') uses 'T'"},
    };
    for (const Case& c : cases) {
        const auto r = load(iotest::json("{'objects': [{'use': '" + std::string(c.used) +
                                         "', 'name': 'Root'}], 'templates': " + c.templates + "}"));
        EXPECT_EQ(r.scene, nullptr);
        // The self-using template is the one problem: the objects using it say nothing more.
        ASSERT_EQ(r.problems.size(), 1u) << engine::describe(r.problems);
        EXPECT_TRUE(saysSomewhere(r, c.says)) << engine::describe(r.problems);
    }
}

TEST(SceneRobustness, TemplatesThatMultiplyTheirLayersStopAtTheExpansionLimit) {
    // No template uses itself, but each uses the next and has a child 'a' that uses the next
    // too: every 'a' merges the 'a's of all the layers above it, so a dozen objects carry
    // thousands of layers between them.
    std::string templates;
    for (int k = 1; k < 16; ++k) {
        const std::string next = "'T" + std::to_string(k + 1) + "'";
        templates.append("'T").append(std::to_string(k)).append("': {'use': ").append(next);
        templates.append(", 'children': [{'name': 'a', 'use': ").append(next).append("}]}, ");
    }
    templates += "'T16': {'children': [{'name': 'a'}]}";
    const auto r = load(iotest::json("{'objects': [{'use': 'T1', 'name': 'root'}], 'templates': {" +
                                     templates + "}}"),
                        100);
    EXPECT_EQ(r.scene, nullptr);
    ASSERT_EQ(r.problems.size(), 1u) << engine::describe(r.problems);
    EXPECT_TRUE(saysSomewhere(r, "the templates expand past 1600 layers"));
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
