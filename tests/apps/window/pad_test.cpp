// The window's game controller bindings and its fixed game steps: rules without a window.

#include <gtest/gtest.h>

#include <fstream>

#include "apps/truckcity/play/frame_clock.hpp"
#include "apps/truckcity/play/key_bindings.hpp"
#include "apps/truckcity/play/pad_bindings.hpp"
#include "apps/truckcity/temporary_directory.hpp"

namespace {

// Runs a table of keys.json texts through readPadBindings, checking one action's parts and whether
// a problem is reported, then feeds a FrameClock elapsed times by hand. The table's cases share
// one file path, which is cleared between them. The clock's calls build on the time left over by
// earlier ones, so their order matters.
TEST(PadBindings, TheGamepadEntryOfKeysJsonReplacesWhatItNames) {
    struct Case {
        const char* what;
        const char* text;
        const char* action;
        std::vector<std::string> names;
        bool problem;
    };
    const Case cases[] = {
        {"defaults", nullptr, "throttle", {"righttrigger", "lefty-"}, false},
        {"an entry replaces that action's list",
         R"({"gamepad": {"confirm": ["b", "x"]}})",
         "confirm",
         {"b", "x"},
         false},
        {"the keys' own entries are no concern of the pad",
         R"({"throttle": ["I"]})",
         "throttle",
         {"righttrigger", "lefty-"},
         false},
        {"an unknown action", R"({"gamepad": {"jump": ["a"]}})", "confirm", {"a"}, true},
        {"an unknown part", R"({"gamepad": {"confirm": ["z"]}})", "confirm", {"a"}, true},
        {"a stick without its way",
         R"({"gamepad": {"left": ["leftx"]}})",
         "left",
         {"leftx-"},
         true},
        {"a trigger has one way only",
         R"({"gamepad": {"brake": ["lefttrigger-"]}})",
         "brake",
         {"lefttrigger", "lefty+"},
         true},
        {"not an object", R"({"gamepad": ["a"]})", "pause", {"start"}, true},
    };
    app::TemporaryDirectory dir;
    const auto file = dir.path() / "keys.json";
    for (const Case& c : cases) {
        // A case with null text must find no file at all, wherever it stands in the table.
        std::filesystem::remove(file);
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before it is read.
        if (c.text) std::ofstream(file) << c.text;
        std::string problem;
        // In the cases that report a problem, the list expected is the action's default: a bad
        // entry does not empty or half replace it.
        EXPECT_EQ(app::readPadBindings(file, problem).at(c.action), c.names) << c.what;
        EXPECT_EQ(!problem.empty(), c.problem) << c.what << ": " << problem;
        std::string keysProblem;  // the keys read the same file and pass the pad's entry by
        app::readKeyBindings(file, keysProblem);
        EXPECT_EQ(keysProblem, "") << c.what;
    }
}

TEST(FrameClock, PlaysFixedStepsForTheRealTimeThatPassed) {
    app::FrameClock clock(50);
    EXPECT_EQ(clock.step(), 0.02);
    EXPECT_EQ(clock.framesDue(0.007), 0);  // a fast screen draws between game frames
    EXPECT_EQ(clock.framesDue(0.007), 0);
    // Three times 0.007 is 0.021, just past one step of 0.02.
    EXPECT_EQ(clock.framesDue(0.007), 1);  // the time owed adds up
    EXPECT_EQ(clock.framesDue(0.04), 2);
    EXPECT_EQ(clock.framesDue(3.0), app::FrameClock::kMostFramesPerDraw);  // a stall: no leap
    EXPECT_EQ(clock.framesDue(0.0), 0) << "a stall is dropped, not owed";
    EXPECT_EQ(clock.framesDue(0.04, 0), 0);  // paused
    // 0.04 s at double speed is 0.08 s, or 4 steps; were the paused 0.04 s still owed, there would
    // be more.
    EXPECT_EQ(clock.framesDue(0.04, 2), 4);  // twice as fast
}

}  // namespace
