// The gameplay scene is refused when the level scripts would reach an object that is not
// there: each broken copy below names what is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/io/scene_loader.hpp"

namespace {

// The tests read the gameplay scene as plain text, first check that it loads without a problem,
// then edit one fragment per case in memory and expect the loader's message to name what is now
// missing. The file on disk is never changed. Because the edits are text replacements, the
// fragments depend on the scene file's exact wording, spacing and line breaks.
const std::filesystem::path kScene =
    std::filesystem::path(TC_SOURCE_DIR) / "content" / "scenes" / "GamePlay.json";

// A file that cannot be opened gives an empty string here, which shows up later as a fragment that
// is not found.
std::string sceneText() {
    std::ifstream in(kScene);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string problemsOf(const std::string& text) {
    engine::Engine engine;
    return engine::describe(engine::loadScene(engine, text, "GamePlay", "GamePlay.json").problems);
}

// This is the baseline for the broken copies: with no problem in the untouched scene, one found
// after an edit comes from that edit.
TEST(SceneReach, TheGameplaySceneHoldsWhatTheScriptsReach) {
    EXPECT_EQ(problemsOf(sceneText()), "");
}

TEST(SceneReach, AMissingChildOrComponentIsNamed) {
    struct Case {
        const char* what;
        std::string from, to;
        const char* expected;
    };
    // Each "from" must match the file character for character, so reformatting the scene means
    // updating it here. The Deck6 fragment starts with its comma so that the JSON stays valid once
    // it is cut. Ranges include both ends: {0..19} gives the 20 poses needed, {0..18} only 19.
    const Case cases[] = {
        {"a closing camera without its overlay",
         R"("name": "LastCam3", "active": false, "position": [910, 8, 390], "rotation": [25, -45, 0],
          "components": [ { "type": "Camera", "depth": 1 },
            { "type": "LevelViewpoint", "views": [ { "each": "Levels/Level{1..10}/ClosingView" } ] } ], "children": [ { "name": "Overlay", "active": false } ] })",
         R"("name": "LastCam3", "active": false, "components": [ { "type": "Camera", "depth": 1 } ] })",
         "LastCam3 ('PlayerCams/LastCam3') needs a child 0 for the level scripts, and it has 0"},
        {"the level-4 ship without deck 6", R"(, { "name": "Deck6", "active": false })", "",
         "ShipLvl4 ('Levels/Level4/ShipLvl4') needs a child 6"},
        {"a level-4 trailer place without its box",
         R"({ "name": "Slot2", "components": [ { "type": "BoxCollider", "enabled": false, "size": [2, 0.4, 2], "isTrigger": true } ] })",
         R"({ "name": "Slot2" })",
         "Trailer[3]/2 ('Levels/Level4/Trailer/Slot2') needs a BoxCollider"},
        {"too few parking poses", R"({ "each": "LastPoints/Point{0..19}" })",
         R"({ "each": "LastPoints/Point{0..18}" })",
         "AllPlayerLastPointPos holds 19 entries; the level scripts use 20"},
    };
    const std::string text = sceneText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t at = text.find(c.from);
        // Without this stop, replace would throw on a position of npos. It ends the whole test, so
        // later cases do not run.
        ASSERT_NE(at, std::string::npos);
        // Each case edits a fresh copy, so one case's damage cannot show up in the next.
        std::string broken = text;
        broken.replace(at, c.from.size(), c.to);
        EXPECT_NE(problemsOf(broken).find(c.expected), std::string::npos) << problemsOf(broken);
    }
}

}  // namespace
