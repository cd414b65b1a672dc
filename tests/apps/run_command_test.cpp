// The headless run a person watches: it plays a level as a player would and says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "apps/truckcity/run_command.hpp"
#include "engine/services/stored_settings.hpp"
#include "game/state/static_state.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

// Calls runRunCommand with argument lists and two string streams, and judges each run by its exit
// status, its printed report and the settings it leaves behind. Status 0 means the run was played,
// 1 that a well-formed request was barred by the game's progress or garage, and 2 that the
// arguments themselves were refused. Tests that look at progress pass a store path inside a
// temporary folder, so they can prepare the settings before the run and open them again
// afterwards.
TEST(RunCommand, PlaysALevelFromInstructionsToEngineStartAndReportsIt) {
    std::ostringstream out, err;
    ASSERT_EQ(runRunCommand({"--headless", "--level", "6", "--drive", "3"}, out, err), 0)
        << err.str();
    // The regex matches keep iterators into this string, so it has to be a named copy that
    // outlives them; out.str() yields a temporary.
    const std::string report = out.str();
    const std::regex distance("([0-9.]+) m from the start");
    std::smatch last;
    // Overwrites the match on every hit, so the final distance in the report is the one that
    // counts.
    for (auto it = std::sregex_iterator(report.begin(), report.end(), distance);
         it != std::sregex_iterator(); ++it)
        last = *it;
    // Without a single match, last stays empty and std::stod below would throw on an empty string,
    // hence ASSERT rather than EXPECT.
    ASSERT_FALSE(last.empty()) << report;
    EXPECT_GT(std::stod(last[1]), 5.0) << "the truck drives off under the throttle\n" << report;
    // Presence is checked here, not order. The first entry pins the numbering: level 6 on the
    // command line is index 5.
    for (const char* line :
         {"level 6 (index 5), truck 0", "instructions", "player presses OK on the instructions",
          "player presses the engine start button", "driving controls", "volume 1",
          "engine running", "m from the start"})
        EXPECT_NE(report.find(line), std::string::npos) << "missing '" << line << "' in\n"
                                                        << report;
}

TEST(RunCommand, RefusesWhatIsNotALevelOrANumber) {
    // 0 and 11 lie just outside the accepted levels, "six" is no number, the two negatives are out
    // of range, and the last is an unknown option.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--level", "0"},
                                                                  {"--level", "11"},
                                                                  {"--level", "six"},
                                                                  {"--drive", "-1"},
                                                                  {"--truck", "-2"},
                                                                  {"--bogus"}}) {
        // New streams for each argument list, so a usage text printed for an earlier one can't
        // satisfy the check.
        std::ostringstream out, err;
        EXPECT_EQ(runRunCommand(args, out, err), 2) << args[0];
        EXPECT_NE(err.str().find("usage: truckcity run"), std::string::npos);
    }
}

TEST(RunCommand, KeepsProgressInTheStoreItIsGiven) {
    tc_test::TempDir dir;
    const auto store = dir / "settings.db";
    std::ostringstream out, err;
    // A drive of 0 is accepted, whereas -1 is refused as bad usage.
    ASSERT_EQ(runRunCommand({"--store", store.string(), "--drive", "0"}, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(store));
}

// From the splash screen the run goes through the menus as a player does: it accepts the
// privacy notice, buys the truck it was asked for with the cash it has, selects it and picks
// an opened level.
TEST(RunCommand, FromTheSplashBuysTheTruckAndPicksTheLevelThroughTheMenus) {
    tc_test::TempDir dir;
    const auto store = dir / "settings.db";
    {
        // The inner block closes this handle before the run opens the same path.
        engine::StoredSettings progress(store);
        // 500 is exactly what truck 1 costs: the run must leave TotalCash at 0. UnlockLevel0 is
        // what opens level 2.
        progress.setInt("TotalCash", 500);
        progress.setInt("UnlockLevel0", 1);
    }
    std::ostringstream out, err;
    ASSERT_EQ(runRunCommand({"--from-splash", "--level", "2", "--truck", "1", "--drive", "1",
                             "--store", store.string()},
                            out, err),
              0)
        << err.str() << out.str();
    const std::string report = out.str();
    // Each search starts where the previous line was found, which turns the list into an order
    // check.
    std::size_t at = 0;
    for (const char* line :
         {"scene Splash", "scene MainManu", "player presses accept on the privacy notice",
          "player presses play", "scene GARAGE", "player presses next truck",
          "player presses buy on truck 1", "player presses select on truck 1",
          "scene ModeSelection", "player presses the mode", "scene LevelSelection",
          "player presses level 2", "scene GamePlay", "player presses the engine start button"}) {
        at = report.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing '" << line << "' in order in\n" << report;
    }
    EXPECT_EQ(game::StaticState::LevelNo, 1);
    EXPECT_EQ(game::StaticState::_index, 1);
    // Reads the store afresh, so the purchase and selection must have reached the file, not just
    // the run's memory.
    const engine::StoredSettings after(store);
    EXPECT_EQ(after.getInt("TotalCash"), 0);
    EXPECT_EQ(after.getInt("Vehicle1"), 1);
    EXPECT_EQ(after.getInt("Save1"), 1);
}

TEST(RunCommand, FromTheSplashSaysWhyTheWayIsShut) {
    struct Case {
        std::vector<std::string> args;
        const char* why;
    };
    for (const Case& c :
         {Case{{"--level", "3"}, "level 3 is locked: level 2 has not been completed"},
          Case{{"--truck", "2"}, "truck 2 is not owned and costs 1000; the cash is 0"},
          Case{{"--truck", "9"}, "the garage has no truck 9; it holds 4"}}) {
        std::vector<std::string> args{"--from-splash"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        // These arguments are well formed, so the status is 1 and not the 2 given for bad usage.
        EXPECT_EQ(runRunCommand(args, out, err), 1) << out.str();
        EXPECT_NE(err.str().find(c.why), std::string::npos) << err.str();
    }
}

}  // namespace
