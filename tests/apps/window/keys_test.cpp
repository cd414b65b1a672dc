// The window's keyboard: the bindings a player writes, and what a key reaches in a scene.

#include <gtest/gtest.h>

#include <fstream>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/play/key_bindings.hpp"
#include "apps/truckcity/play/keyboard.hpp"
#include "apps/truckcity/play/ui_keys.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "engine/ui/button.hpp"
#include "engine/vehicle/driving_control.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/static_state.hpp"

namespace {

// One row of the table below: text is written to keys.json (nullptr means no file at all), then
// key is looked up and must give action, where nullopt means the key is bound to nothing.
struct KeysFile {
    const char* what;
    const char* text;
    const char* key;
    std::optional<std::string> action;
    const char* problem;  // words the problem says, or nullptr for none
};

// A list with at least one working key replaces all of that action's defaults: ["Dwn", "B"] binds
// B to the brake despite the bad name. With ["Dwn"] alone no key would work, so Down and S stay.
TEST(KeyBindings, AFileReplacesTheActionsItNamesAndKeepsADefaultForAnActionLeftWithout) {
    // These strings must outlive the table, which keeps only their c_str() pointers.
    const std::string longName(6'000, 'Q');
    const std::string longFile = R"({"brake": [")" + longName + R"("]})";
    // With no closing quote this is a syntax error rather than an unknown key, so it takes the
    // other path by which 6,000 characters could reach a message.
    const std::string unclosedFile = R"({"brake": [")" + longName;
    // Positions in the expected problems are line:column, counted from one. In {"brake": ["Dwn"]}
    // the quote that opens Dwn is the twelfth character, hence 1:12, while 1:2 points at the
    // action's own name.
    const KeysFile cases[] = {
        {"defaults", nullptr, "w", "throttle", nullptr},
        {"an entry replaces that action's keys", R"({"throttle": ["I"]})", "W", std::nullopt,
         nullptr},
        {"the new key, in any case", R"({"throttle": ["I"]})", "i", "throttle", nullptr},
        {"other actions keep theirs", R"({"throttle": ["I"]})", "Escape", "pause", nullptr},
        {"a syntax error says where", "{\n  \"throttle\" [\"I\"]}", "W", "throttle",
         "keys.json:2:14: "},
        {"an unknown action, the others still apply", R"({"jump": ["Space"], "throttle": ["I"]})",
         "I", "throttle", "keys.json:1:2: there is no action 'jump'"},
        {"not a list of names", R"({"brake": "S"})", "S", "brake",
         "'brake' takes a list of key names, not a string; it keeps its default keys, Down, S"},
        {"an empty list keeps the brake", R"({"brake": []})", "Down", "brake",
         "keys.json:1:2: 'brake' is left with no key that works; it keeps its default keys"},
        {"a misspelt key keeps the brake", R"({"brake": ["Dwn"]})", "S", "brake",
         "keys.json:1:12: 'brake': there is no key 'Dwn' (did you mean 'Down'?)"},
        {"a good key beside a bad one", R"({"brake": ["Dwn", "B"]})", "B", "brake", "'Dwn'"},
        {"a huge name is cut short", longFile.c_str(), "S", "brake",
         "there is no key 'QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ...'"},
        {"a huge unclosed name is cut short too", unclosedFile.c_str(), "S", "brake",
         "missing closing quote; last read: '\"QQQQ"},
    };
    app::TemporaryDirectory dir;
    for (const KeysFile& c : cases) {
        const auto file = dir.path() / "keys.json";
        // Every case uses the same path, so a case without text must not find the file an earlier
        // one wrote.
        std::filesystem::remove(file);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before it is read back.
        if (c.text) std::ofstream(file) << c.text;
        std::string problem;
        const app::KeyBindings keys = app::readKeyBindings(file, problem);
        // Checked for the cases with a problem too, since a faulty file must still leave usable
        // bindings.
        EXPECT_EQ(app::actionFor(keys, c.key), c.action) << c.what;
        if (c.problem == nullptr) {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
            // rfind from position 0 can match only at the very start, so the problem has to begin
            // with the file's path.
            EXPECT_EQ(problem.rfind(file.string(), 0), 0u) << c.what << ": " << problem;
            // The limit counts the path as well, and is far below the 6,000 characters of the long
            // name.
            EXPECT_LT(problem.size(), 400u) << c.what;
        }
    }
}

TEST(KeyBindings, LiveInTheConfigFolder) {
    setenv("XDG_CONFIG_HOME", "/tmp/tc-config", 1);
    EXPECT_EQ(app::keyBindingsFile(), "/tmp/tc-config/truckcity/keys.json");
}

// Gives each test its own host, store file and keyboard, with the gameplay scene loaded. Keys go
// straight to the Keyboard object, so no window or SDL event is involved.
class GameplayKeys : public ::testing::Test {
protected:
    void SetUp() override {
        app::GameHostOptions options;
        options.storeFile = dir.path() / "settings.db";
        options.storeMessages = [](std::string_view) {};
        host = std::make_unique<app::GameHost>(options);
        // LevelNo is static and outlives a test, so it is set before the scene loads; with 0 the
        // Level1 instructions come up.
        game::StaticState::LevelNo = 0;
        host->engine().scenes().load("GamePlay");
        host->engine().runFrames(3, 1.0 / 60);
    }
    // The flags after the key say that it is down and that it is not a repeat. The two frames let
    // the scene act on the key before the test looks.
    void press(const char* key) {
        keyboard.key(key, true, false, host->engine().activeScene());
        host->engine().runFrames(2, 1.0 / 60);
    }
    void letGo(const char* key) {
        keyboard.key(key, false, false, host->engine().activeScene());
        host->engine().runFrames(2, 1.0 / 60);
    }
    // A path that isn't found counts as not shown, and so does an object whose parent is hidden.
    bool shown(const char* path) {
        engine::SceneObject* o = host->engine().activeScene()->findPath(path);
        return o && o->activeInHierarchy();
    }

    // OK on the instructions, then the engine's start button by its key, as a player would.
    engine::DrivingControl& startDriving() {
        press("Return");
        press("E");
        // 120 frames at 1/60 are two seconds of game time, which pass before the controls are
        // looked up.
        host->engine().runFrames(120, 1.0 / 60);
        engine::DrivingControl* throttle =
            app::shownDrivingControl(*host->engine().activeScene(), "throttle");
        EXPECT_NE(throttle, nullptr) << "the controls did not come up";
        return *throttle;
    }

    // Members are destroyed in reverse order, so declaring the directory first keeps it in place
    // until the host, whose store file lies in it, is gone.
    app::TemporaryDirectory dir;
    std::unique_ptr<app::GameHost> host;
    app::Keyboard keyboard{app::defaultKeyBindings(), [](const std::string&) {}};
};

TEST_F(GameplayKeys, EnterPressesTheShownPanelsFirstButtonAndEscapePauses) {
    ASSERT_TRUE(shown("Canvas/Instructions/Level1"));
    press("Escape");  // no pause button is shown yet
    EXPECT_FALSE(shown("Canvas/PausePanel"));
    press("Return");
    EXPECT_FALSE(shown("Canvas/Instructions/Level1")) << "Enter pressed OK";
    // Clicked directly, so this test doesn't depend on the key bound to the engine's button.
    game::GameManager::instance->EngineButton->find<engine::Button>()->click();
    host->engine().runFrames(120, 1.0 / 60);
    ASSERT_TRUE(shown("Canvas/VehicleCanvasUI"));
    press("Escape");
    EXPECT_TRUE(shown("Canvas/PausePanel"));
    press("Return");
    EXPECT_FALSE(shown("Canvas/PausePanel")) << "the pause panel's first button";
}

TEST_F(GameplayKeys, DrivingKeysHoldTheShownControlsWhileDown) {
    engine::Scene& scene = *host->engine().activeScene();
    EXPECT_EQ(app::shownDrivingControl(scene, "throttle"), nullptr) << "hidden before the engine";
    press("E");  // the engine's button shows only once the instructions are read
    EXPECT_FALSE(shown("Canvas/VehicleCanvasUI"));
    engine::DrivingControl& throttle = startDriving();
    EXPECT_TRUE(game::GameManager::instance->playerVehicle()
                    ->get<engine::VehicleController>()
                    .engineRunning)
        << "E started the engine";
    // Up and W both belong to the throttle, so the hold has to last until the second of them is
    // released.
    press("Up");
    EXPECT_TRUE(throttle.held());
    keyboard.key("Up", true, true, &scene);  // a repeat is no new press
    press("W");                              // a second key of the same action
    letGo("Up");
    EXPECT_TRUE(throttle.held()) << "W is still down";
    letGo("W");
    EXPECT_FALSE(throttle.held());
}

// A key held down is a state: a cut-scene that takes the controls away lets go of them, and
// when they come back the key still down holds them again, as does a key pressed meanwhile.
TEST_F(GameplayKeys, AKeyHeldThroughACutSceneHoldsItsControlWhenTheControlsComeBack) {
    engine::DrivingControl& throttle = startDriving();
    engine::SceneObject& controls = *game::GameManager::instance->VehicleCanvasUI;
    engine::Scene& scene = *host->engine().activeScene();
    press("Up");
    controls.hide();
    press("Left");  // down while no control shows
    // Called by hand, because press() and letGo() only pass on one key and run engine frames. It
    // matches the controls to the keys that are down, so it is needed after each hide or show.
    keyboard.holdWhatIsHeld(&scene);
    EXPECT_FALSE(throttle.held());
    controls.show();
    keyboard.holdWhatIsHeld(&scene);
    EXPECT_TRUE(throttle.held());
    EXPECT_TRUE(app::shownDrivingControl(scene, "left")->held());
    letGo("Up");
    EXPECT_FALSE(throttle.held());
}

}  // namespace
