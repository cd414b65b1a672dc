// `truckcity scenario ...`: files, the final line and the exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/truckcity/scenario/scenario_command.hpp"
#include "apps/truckcity/scenario/session.hpp"

namespace {

// Runs runScenarioCommand on small script files written to a temporary folder and compares exit
// status, standard output and error text. Each test writes its scripts with file(), passes the
// returned paths to run(), then reads the shared out and err streams, which hold only the latest
// run. Results go to out, ending in the passed and failed counts, while problems go to err with
// the file's path in front.
class ScenarioCommand : public ::testing::Test {
protected:
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. Folders in name must already exist, as opening a stream doesn't create
    // them.
    std::string file(const std::string& name, const std::string& text) {
        std::string path = (dir.path() / name).string();
        std::ofstream(path) << text;
        return path;
    }
    int run(const std::vector<std::string>& args) {
        // Emptying both streams lets a test call run() repeatedly and still compare whole outputs.
        out.str("");
        err.str("");
        return runScenarioCommand(args, out, err);
    }
    scenario::TemporaryDirectory dir;
    std::ostringstream out, err;
};

TEST_F(ScenarioCommand, ExitStatusAndFinalLine) {
    const std::string good =
        file("good.scn", "store int TotalCash 5\nexpect store TotalCash = 5\n");
    // Fails because it sets no value itself: the 5 stored by good.scn must not carry over.
    const std::string bad = file("bad.scn", "expect store TotalCash = 5\n");
    const std::string broken = file("broken.scn", "jump\n");
    const std::string missing = (dir.path() / "missing.scn").string();
    struct Case {
        std::vector<std::string> files;
        int status;
        std::string last;
    };
    // The status is 0 when all files pass, 1 when something failed but at least one file ran, and
    // 2 when none could run. So {broken, good} gives 1 and {broken} gives 2, and a file that never
    // ran still counts as failed.
    const Case cases[] = {
        {{good}, 0, "1 passed, 0 failed\n"},      {{good, good}, 0, "2 passed, 0 failed\n"},
        {{good, bad}, 1, "1 passed, 1 failed\n"}, {{broken, good}, 1, "1 passed, 1 failed\n"},
        {{broken}, 2, "0 passed, 1 failed\n"},    {{missing, broken}, 2, "0 passed, 2 failed\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.files), c.status) << c.files.size() << " files, " << err.str();
        EXPECT_EQ(out.str(), c.last);
    }
}

TEST_F(ScenarioCommand, AFailedExpectationIsReportedWithItsFileAndLine) {
    const std::string bad =
        file("bad.scn", "# cash\nstore int TotalCash 4\nexpect store TotalCash = 5\n");
    EXPECT_EQ(run({bad}), 1);
    EXPECT_EQ(err.str(), bad + ":3: expected store TotalCash = 5, got int 4\n");
    EXPECT_EQ(out.str(), "0 passed, 1 failed\n");
}

TEST_F(ScenarioCommand, AFileThatCantBeReadIsSaidSo) {
    // The second path is the folder itself: it exists but can't be read as a script, and must give
    // the same message as a missing file.
    for (const std::string& unreadable :
         {(dir.path() / "missing.scn").string(), dir.path().string()}) {
        EXPECT_EQ(run({unreadable}), 2);
        EXPECT_EQ(err.str(), unreadable + ": can't read the file\n");
    }
}

// The scene is read when it is loaded, as in the game: its problems fail the load line.
TEST_F(ScenarioCommand, ABrokenSceneFailsItsLoadLineWithItsProblems) {
    // Has to come before the file() calls below, which write into these folders.
    std::filesystem::create_directories(dir.path() / "content" / "scenes");
    file("content/scenes.json", R"({"playOrder": ["Broken"]})");
    file("content/scenes/Broken.json",
         R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})");
    const std::string story = file("broken.scn", "static LevelNo 1\nload Broken\n");
    // Status 1 rather than 2: the script itself is well formed and ran as far as its load line.
    EXPECT_EQ(run({"--content", (dir.path() / "content").string(), story}), 1);
    EXPECT_NE(err.str().find(story + ":2: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("NoSuchThing"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "0 passed, 1 failed\n");
}

TEST_F(ScenarioCommand, BadUsage) {
    // In order: no arguments, a flag but no script, an option without its value, an empty folder
    // name, and an unknown option beside a script.
    const std::vector<std::vector<std::string>> usages = {
        {}, {"--trace"}, {"--store"}, {"--content", ""}, {"--fast", "a.scn"}};
    for (const auto& args : usages) {
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err.str().find("usage: truckcity scenario"), std::string::npos);
    }
}

TEST_F(ScenarioCommand, StoreOption) {
    const std::string store = (dir.path() / "given.db").string();
    const std::string write = file("write.scn", "store int TotalCash 7\n");
    const std::string read = file("read.scn", "expect store TotalCash = 7\n");
    // The files run in the order given, so the second finds the 7 that the first stored.
    EXPECT_EQ(run({"--store", store, write, read}), 0) << err.str();
    EXPECT_EQ(run({read}), 1) << "without --store each file has a fresh store";
}

TEST_F(ScenarioCommand, PlaysTheScenesOfAContentFolder) {
    const std::string content = std::string(TC_SOURCE_DIR) + "/tests/apps/scenario/content";
    // The panel appears about two seconds after Fail, so waiting 2.1 s is just enough for it to be
    // shown.
    const std::string story = file("yard.scn",
                                   "load Yard\nexpect field YardManager.count = 2\n"
                                   "call YardManager.Fail\nwait 2.1\n"
                                   "expect shown YardManager.panels[0]\n");
    EXPECT_EQ(run({"--content", content, story}), 0) << err.str();
    // A folder that doesn't exist stops the command before any script runs, hence status 2.
    EXPECT_EQ(run({"--content", (dir.path() / "nowhere").string(), story}), 2);
    EXPECT_NE(err.str().find("is not a content folder"), std::string::npos) << err.str();
}

TEST_F(ScenarioCommand, TracePrintsEachCommand) {
    const std::string f = file("t.scn", "static LevelNo 3\n");
    EXPECT_EQ(run({"--trace", f}), 0);
    // Trace lines share standard output with the result and come before the final count.
    EXPECT_EQ(out.str(), f + ":1: static LevelNo 3\n1 passed, 0 failed\n");
}

}  // namespace
