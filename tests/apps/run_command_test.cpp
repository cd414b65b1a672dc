// The headless run a person watches: it plays a level as a player would and says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "apps/truckcity/run_command.hpp"

namespace {

TEST(RunCommand, PlaysALevelFromInstructionsToEngineStartAndReportsIt) {
    std::ostringstream out, err;
    ASSERT_EQ(runRunCommand({"--headless", "--level", "6", "--drive", "3"}, out, err), 0)
        << err.str();
    const std::string report = out.str();
    const std::regex distance("([0-9.]+) m from the start");
    std::smatch last;
    for (auto it = std::sregex_iterator(report.begin(), report.end(), distance);
         it != std::sregex_iterator(); ++it)
        last = *it;
    ASSERT_FALSE(last.empty()) << report;
    EXPECT_GT(std::stod(last[1]), 5.0) << "the truck drives off under the throttle\n" << report;
    for (const char* line :
         {"level 6 (index 5), truck 0", "instructions", "player presses OK on the instructions",
          "player presses the engine start button", "driving controls", "volume 1",
          "engine running", "m from the start"})
        EXPECT_NE(report.find(line), std::string::npos) << "missing '" << line << "' in\n"
                                                        << report;
}

TEST(RunCommand, RefusesWhatIsNotALevelOrANumber) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--level", "0"},
                                                                  {"--level", "11"},
                                                                  {"--level", "six"},
                                                                  {"--drive", "-1"},
                                                                  {"--truck", "-2"},
                                                                  {"--bogus"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(runRunCommand(args, out, err), 2) << args[0];
        EXPECT_NE(err.str().find("usage: truckcity run"), std::string::npos);
    }
}

TEST(RunCommand, KeepsProgressInTheStoreItIsGiven) {
    const auto store = std::filesystem::temp_directory_path() / "truckcity-run-test.db";
    std::filesystem::remove(store);
    std::ostringstream out, err;
    ASSERT_EQ(runRunCommand({"--store", store.string(), "--drive", "0"}, out, err), 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(store));
    std::filesystem::remove(store);
}

}  // namespace
