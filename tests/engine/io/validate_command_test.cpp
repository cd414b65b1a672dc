// `truckcity validate`: what it prints and its exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/truckcity/validate_command.hpp"
#include "tests/engine/io/io_test_components.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

// Runs the validate command inside the test process, with string streams in place of the console,
// and checks its exit status and text. Problems in scene files go to the normal output and wrong
// usage to the error output, both with status 1, so a test has to look at the stream to tell them
// apart.
struct Outcome {
    int status;
    std::string out, err;
};

Outcome validate(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runValidateCommand(args, out, err);
    return {status, out.str(), err.str()};
}

const std::string kContent = (fs::path(TC_SOURCE_DIR) / "content").string();

TEST(ValidateCommand, TheGamesOwnContentIsClean) {
    const Outcome r = validate({"--content", kContent});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The number of scenes printed before this text changes with the content, so it is left out.
    EXPECT_NE(r.out.find("scenes, no problems"), std::string::npos) << r.out;
}

TEST(ValidateCommand, GivenFilesAreCheckedAndEveryProblemPrinted) {
    const tc_test::TempDir dir;
    const fs::path broken = dir / "broken.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before validate() reads it.
    std::ofstream(broken) << iotest::json(
        "{'objects': [{'name': 'A', 'postion': [0, 0, 0]},\n"
        "  {'name': 'B', 'components': [{'type': 'IoLamp', 'brightness': 'max'}]}]}");
    const fs::path clean = fs::path(kContent) / "scenes" / "Splash.json";
    const Outcome r = validate({"--content", kContent, clean.string(), broken.string()});
    EXPECT_EQ(r.status, 1);
    // The clean file prints no line of its own but counts in the total: two scenes, with both
    // problems from the broken one.
    EXPECT_EQ(r.out, broken.string() +
                         ":1:28: A: an object has no key 'postion' (did you mean 'position'?)\n" +
                         broken.string() +
                         ":2:51: B: IoLamp.brightness: takes a whole number, not \"max\"\n"
                         "validate: 2 scenes, 2 problems\n");
}

TEST(ValidateCommand, AFileThatIsNotThereIsAProblem) {
    const Outcome r = validate({"--content", kContent, "no/such/scene.json"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("no/such/scene.json: cannot read the file"), std::string::npos) << r.out;
}

TEST(ValidateCommand, BadUsageShowsHowToUseIt) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--contnet"}, {"--content"}}) {
        const Outcome r = validate(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("usage: truckcity validate"), std::string::npos);
    }
    // Usage that was asked for is a success and goes to the normal output.
    const Outcome help = validate({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: truckcity validate"), std::string::npos);
}

}  // namespace
