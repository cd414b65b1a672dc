// The command line's conventions, the same for every command.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "apps/truckcity/command_line.hpp"
#include "apps/truckcity/run_command.hpp"
#include "apps/truckcity/scenario/scenario_command.hpp"
#include "apps/truckcity/validate_command.hpp"

namespace {

using Command = std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>;

// One command under test. usageStatus is the exit status it returns for a mistake in its options,
// which isn't the same for all: validate gives 1 where the others give 2.
struct Case {
    const char* name;
    Command command;
    int usageStatus;
};

const Case kCommands[] = {
    {"run", runRunCommand, 2},
    {"scenario", runScenarioCommand, 2},
    {"validate", runValidateCommand, 1},
};

TEST(CommandLine, HelpPrintsTheUsageAndSucceeds) {
    for (const Case& c : kCommands) {
        std::ostringstream out, err;
        EXPECT_EQ(c.command({"--help"}, out, err), 0) << c.name;
        // Help that was asked for goes to the output stream, and the error stream must stay empty.
        EXPECT_NE(out.str().find(std::string("usage: truckcity ") + c.name), std::string::npos)
            << out.str();
        EXPECT_EQ(err.str(), "");
    }
}

TEST(CommandLine, AnUnknownOptionIsNamedWithTheNearestKnownOne) {
    for (const Case& c : kCommands) {
        std::ostringstream out, err;
        EXPECT_EQ(c.command({"--contnet", "x"}, out, err), c.usageStatus) << c.name;
        EXPECT_NE(err.str().find("unknown option --contnet"), std::string::npos) << err.str();
        // The suggestion is only expected of the other two commands; run must still name the
        // unknown option and point to its help.
        if (std::string(c.name) != "run") {
            EXPECT_NE(err.str().find("did you mean --content?"), std::string::npos) << err.str();
        }
        EXPECT_NE(err.str().find("--help' says more"), std::string::npos) << err.str();
    }
}

// Two swapped letters or one missing letter still find their word, and a word unlike all the known
// ones finds none. Case hardly counts: "Garage" differs from "GARAGE" in five letters, yet that is
// the match.
TEST(CommandLine, NearestWordOnlyForSlips) {
    const std::vector<std::string> known = {"--level", "--truck", "--drive", "--store"};
    EXPECT_EQ(app::nearestWord("--levle", known), "--level");
    EXPECT_EQ(app::nearestWord("--stor", known), "--store");
    EXPECT_EQ(app::nearestWord("--fullscreen", known), std::nullopt);
    EXPECT_EQ(app::nearestWord("Garage", {"GamePlay", "GARAGE"}), "GARAGE");
}

}  // namespace
