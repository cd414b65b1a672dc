/*
 * Runs the settings command in-process against a store in a temporary directory and checks its
 * exit status, output and error text. The fixture's run() puts the store's path in front of the
 * words, and every call works on the same file, so what one call writes the next can read. The
 * statuses told apart are 0 for success, 1 for a key that isn't there, 2 for wrong usage and 3 for
 * a store that can't be used.
 */
#include "apps/truckcity/settings_command.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/services/stored_settings.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

using ::testing::HasSubstr;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class SettingsCommandTest : public ::testing::Test {
protected:
    // Takes the words by value because it inserts the --store option ahead of them.
    Outcome run(std::vector<std::string> words) {
        words.insert(words.begin(), {"--store", store.string()});
        std::ostringstream out, err;
        const int status = runSettingsCommand(words, out, err);
        return {status, out.str(), err.str()};
    }

    // Must stay declared before store, whose initializer uses it. The "progress" directory doesn't
    // exist at first, so a test can tell whether the command created it.
    tc_test::TempDir dir;
    std::filesystem::path store = dir / "progress" / "settings.db";
};

struct Step {
    std::vector<std::string> words;
    int status;
    const char* out;
};

TEST_F(SettingsCommandTest, ATesterSetsReadsListsAndClearsProgress) {
    // The order matters, as each step builds on the file left by those before. The list comes out
    // sorted by key, not in the order of setting. Setting BestLap as a float replaces the int, and
    // 2.5e3 reads back as 2500. After the subcommand, "--store" is an ordinary key and not the
    // option.
    const std::vector<Step> story = {
        {{"list"}, 0, ""},
        {{"get", "TotalCash"}, 1, ""},
        {{"set", "int", "TotalCash", "1500"}, 0, ""},
        {{"set", "int", "Vehicle3", "-1"}, 0, ""},
        {{"set", "float", "Muics", "0.1"}, 0, ""},
        {{"get", "TotalCash"}, 0, "TotalCash int 1500\n"},
        {{"get", "Muics"}, 0, "Muics float 0.1\n"},
        {{"list"}, 0, "Muics float 0.1\nTotalCash int 1500\nVehicle3 int -1\n"},
        {{"set", "int", "BestLap", "90"}, 0, ""},
        {{"set", "float", "BestLap", "2.5e3"}, 0, ""},
        {{"get", "BestLap"}, 0, "BestLap float 2500\n"},
        {{"delete", "BestLap"}, 0, ""},
        {{"delete", "Vehicle3"}, 0, ""},
        {{"delete", "Vehicle3"}, 1, ""},
        {{"get", "Vehicle3"}, 1, ""},
        {{"set", "int", "--store", "2147483647"}, 0, ""},
        {{"get", "--store"}, 0, "--store int 2147483647\n"},
        {{"reset"}, 0, ""},
        {{"list"}, 0, ""},
    };
    for (const Step& step : story) {
        const Outcome outcome = run(step.words);
        const std::string command = ::testing::PrintToString(step.words);
        EXPECT_EQ(outcome.status, step.status) << command;
        EXPECT_EQ(outcome.out, step.out) << command;
        // Holds for status 1 too: an absent key is told by the status alone, without a message.
        EXPECT_EQ(outcome.err, "") << command;
    }
}

TEST_F(SettingsCommandTest, BadUsagePrintsUsageExitsTwoAndCreatesNothing) {
    // Numbers must be used up whole and fit their type: 2147483648 is one more than a 32-bit int
    // holds, and 1e39 is beyond the largest float, about 3.4e38. Empty keys are refused for get
    // and set.
    const std::vector<std::vector<std::string>> mistakes = {
        {},
        {"frobnicate"},
        {"list", "extra"},
        {"get"},
        {"get", ""},
        {"delete", "a", "b"},
        {"set", "int", "TotalCash"},
        {"set", "text", "TotalCash", "1"},
        {"set", "int", "TotalCash", "1.5"},
        {"set", "int", "TotalCash", "2147483648"},
        {"set", "int", "TotalCash", "12abc"},
        {"set", "int", "TotalCash", ""},
        {"set", "float", "Muics", "loud"},
        {"set", "float", "Muics", "nan"},
        {"set", "float", "Muics", "inf"},
        {"set", "float", "Muics", "1e39"},
        {"set", "int", "", "1"},
    };
    for (const auto& words : mistakes) {
        const Outcome outcome = run(words);
        const std::string command = ::testing::PrintToString(words);
        EXPECT_EQ(outcome.status, 2) << command;
        EXPECT_EQ(outcome.out, "") << command;
        EXPECT_THAT(outcome.err, HasSubstr("usage: truckcity settings")) << command;
    }
    // Not even the parent directory was made, so wrong usage is found before the store is opened.
    EXPECT_FALSE(std::filesystem::exists(store.parent_path()));

    // Called directly, since run() would supply the path that has to be absent here.
    std::ostringstream out, err;
    EXPECT_EQ(runSettingsCommand({"--store"}, out, err), 2);
    EXPECT_THAT(err.str(), HasSubstr("--store needs a PATH"));
}

// Stored with the other type, the game would read the key as absent and overwrite it.
TEST_F(SettingsCommandTest, AKeyTheGameReadsKeepsItsType) {
    struct Case {
        std::vector<std::string> words;
        const char* says;
    };
    const Case cases[] = {
        {{"set", "float", "TotalCash", "5000"}, "reads this key as an int, not a float"},
        {{"set", "float", "UnlockLevel0", "1"}, "reads this key as an int, not a float"},
        {{"set", "int", "Muics", "1"}, "reads this key as a float, not an int"},
    };
    // words[2] is the key, which tells the cases apart in a failure.
    for (const Case& c : cases) {
        const Outcome outcome = run(c.words);
        EXPECT_EQ(outcome.status, 2) << c.words[2];
        EXPECT_THAT(outcome.err, HasSubstr(c.says)) << c.words[2];
    }
    // The refused values were not written either.
    EXPECT_EQ(run({"list"}).out, "");
}

TEST_F(SettingsCommandTest, AStoreThatCantBeOpenedExitsThreeNamingThePath) {
    std::ostringstream out, err;
    // /dev/null is a device and not a directory, so nothing can be created below it, whatever
    // rights the test runs with.
    EXPECT_EQ(runSettingsCommand({"--store", "/dev/null/truckcity/settings.db", "list"}, out, err),
              3);
    EXPECT_THAT(err.str(), HasSubstr("/dev/null/truckcity"));
    EXPECT_EQ(out.str(), "");
}

// `--store notes.txt` must not rename the player's notes; a store of ours that is damaged goes
// aside as the game would do it.
TEST_F(SettingsCommandTest, AFileThatIsNoStoreIsRefusedUntouchedAndADamagedStoreIsSetAside) {
    // The test writes the file itself, before any command has had the chance to create its
    // directory.
    std::filesystem::create_directories(store.parent_path());
    tc_test::writeFile(store, "shopping: milk, eggs\n");
    Outcome outcome = run({"list"});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_THAT(outcome.err, HasSubstr(store.string() + " is not a settings file of this game"));
    EXPECT_EQ(tc_test::readFile(store), "shopping: milk, eggs\n");
    // Exactly one directory entry means that no renamed copy and no new store was left beside the
    // notes.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store.parent_path()),
                            std::filesystem::directory_iterator()),
              1);

    std::filesystem::remove(store);
    // The temporary store is gone at the end of this statement, before the file is read back.
    engine::StoredSettings(store).setInt("UnlockLevel0", 1);
    std::string bytes = tc_test::readFile(store);
    // Both names have 12 characters, so only one digit changes and the file keeps its length, but
    // the stored checksum no longer fits the entry.
    bytes.replace(bytes.find("UnlockLevel0"), 12, "UnlockLevel8");
    tc_test::writeFile(store, bytes);
    outcome = run({"set", "int", "Save1", "1"});
    // Damage doesn't fail the command: it warns on the error stream and writes to a new store,
    // which then holds Save1 alone.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.err, HasSubstr("\"UnlockLevel8\" fails its checksum"));
    EXPECT_THAT(outcome.err, HasSubstr("moved to " + store.string() + ".damaged-"));
    EXPECT_EQ(run({"list"}).out, "Save1 int 1\n");
}

}  // namespace
