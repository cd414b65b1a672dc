// The scenario runner against the yard: each command, each kind of error with its line, and
// what a failed expectation reports.

#include <gtest/gtest.h>

#include <sstream>

#include "apps/truckcity/scenario/scenario_runner.hpp"
#include "apps/truckcity/scenario/session.hpp"
#include "game/state/static_state.hpp"
#include "yard.hpp"

namespace {

using scenario::FileOutcome;

// Checks the scenario runner itself: what scripts can say, what a failed expectation reports, how
// errors are tied to their line, and what carries over between files. A script is first checked as
// a whole for malformed lines; if one is found nothing runs and the outcome is NotRun. Otherwise
// the lines run in order and the first that doesn't hold ends the file as Failed. Most tests use
// run(), which makes one runner per script, while those about state between files keep one runner
// for several scripts. Outcomes are compared as words through describe() so that a mismatch can be
// read.
struct Ran {
    FileOutcome outcome;
    std::string out;
    std::string report;
};

// The default argument is evaluated at each call, so a script without its own options gets a new
// set. The options are taken by value and moved into the runner, which leaves the caller's copy
// untouched. The script is called t.scn, the name that every expected report begins with.
Ran run(const std::string& text, scenario::RunOptions options = yard::options()) {
    std::ostringstream out, report;
    scenario::ScenarioRunner runner(std::move(options), out, report);
    const FileOutcome outcome = runner.runText("t.scn", text);
    return {outcome, out.str(), report.str()};
}

// Turns an outcome into words, since a plain enum class value would be printed by the test library
// as raw bytes. The switch has no default, which lets compilers warn if an enumerator is added
// without a word for it.
std::string describe(FileOutcome o) {
    switch (o) {
        case FileOutcome::Passed:
            return "passed";
        case FileOutcome::Failed:
            return "failed";
        case FileOutcome::NotRun:
            return "not run";
    }
    // Reached only by a value outside the three enumerators; it also gives every path a return
    // value.
    return "?";
}

// The script is one string with a newline after each command, so line numbers in a report can be
// counted from it.
struct Story {
    const char* name;
    const char* script;
};

// Each story exercises commands against the yard and must hold from start to end.
TEST(ScenarioCommands, StoriesThatHold) {
    // Some stories carry numbers worth knowing. 2.5004 is accepted for a stored 2.5, so small
    // differences between numbers are tolerated. FailWait is checked on both sides of its two
    // seconds: the panel is hidden after 1.9 s and shown after 0.2 s more. At 50 frames per second
    // the same two seconds are 100 frames, so frame 99 still hides it and one more shows it. With
    // LevelNo at 2, Trailer[LevelNo] is the trailer at x = 20, the same place to which the pose
    // story moves the truck.
    const Story holding[] = {
        {"load", "load Yard\nexpect scene Yard\nload Office\nexpect scene Office\n"},
        {"comments and blank lines",
         "# a story\n\n   load Yard   # the yard\n\nexpect scene Yard\n"},
        {"shown and hidden",
         "load Yard\nexpect hidden YardManager.panels[0]\n"
         "expect shown YardManager.Trailer[2]\nexpect shown YardTruck\n"
         "expect hidden @Canvas/PausePanel\n"},
        {"children by index", "load Yard\nexpect position YardManager.Trailer[1]/0 10 0 -2\n"},
        {"index from static state",
         "static LevelNo 2\nstatic _index 1\nload Yard\n"
         "expect position YardManager.Trailer[LevelNo] 20 0 0\n"
         "expect hidden YardManager.panels[_index]\n"
         "expect static LevelNo = 2\nexpect static _index = 1\n"},
        {"a component field names its object",
         "load Yard\nexpect shown YardManager.truck\n"
         "expect parent YardManager.truck = none\n"},
        {"parent", "load Yard\nexpect parent YardManager.panels[1] = @Canvas\n"},
        {"pose",
         "load Yard\nmove YardTruck 20 0 0\n"
         "expect pose YardTruck = YardManager.Trailer[2]\n"},
        {"scale", "load Yard\nexpect scale YardTruck 1 1 1\n"},
        {"published instance over the first",
         "load Yard\nexpect field YardManager.label = yard\n"
         "expect field @Decoy.label = decoy\n"},
        {"set and expect fields",
         "load Yard\nset YardManager.Ok true\nset YardManager.count 7\n"
         "set YardManager.speed 2.5\nset YardManager.label \"two words\"\n"
         "set YardManager.offset \"4 5 6\"\n"
         "expect field YardManager.Ok = true\nexpect field YardManager.count = 7\n"
         "expect field YardManager.speed = 2.5004\nexpect field YardManager.label = \"two words\"\n"
         "expect field YardManager.offset = \"4 5 6\"\n"},
        {"fields through a path",
         "load Yard\nset YardManager.truck.YardTruck.enters 3\n"
         "expect field YardManager.truck.enters = 3\n"},
        {"store",
         "store int TotalCash 500\nstore float Muics 0.5\n"
         "expect store TotalCash = 500\nexpect store Muics = 0.5\n"
         "expect store Vehicle1 absent\n"},
        {"call and sequences",
         "load Yard\ncall YardManager.Fail\nexpect shown YardManager.Adsloading\n"
         "expect sequence YardManager FailWait running\nwait 1.9\n"
         "expect hidden YardManager.panels[0]\nwait 0.2\n"
         "expect shown YardManager.panels[0]\nexpect hidden YardManager.Adsloading\n"
         "expect sequence YardManager FailWait ended\n"},
        {"call with a number",
         "load Yard\ncall YardManager.Add 4\ncall YardManager.Add 3\n"
         "expect field YardManager.count = 7\n"},
        {"time scale", "load Yard\nexpect timescale 1\n"},
        {"frames and fps",
         "fps 50\nload Yard\ncall YardManager.Fail\nframes 99\n"
         "expect hidden YardManager.panels[0]\nframes 1\n"
         "expect shown YardManager.panels[0]\n"},
    };
    for (const Story& s : holding) {
        // One story sets LevelNo to 2 and _index to 1. Resetting here keeps such values away from
        // the next story's indices, without relying on the runner's own fresh start.
        game::StaticState::reset();
        const Ran r = run(s.script);
        EXPECT_EQ(describe(r.outcome), "passed") << s.name << "\n" << r.report;
        // A file that passes must leave the report empty, so a stray message shows up even when
        // the outcome is right.
        EXPECT_EQ(r.report, "") << s.name;
    }
}

// Used when the outcome is always Failed; cases that may also be NotRun need LineErrorCase.
struct Failure {
    const char* script;
    const char* report;  // the whole report: one line
};

// A failed expectation ends the file at its line and says what was expected and what was found.
TEST(ScenarioCommands, FailedExpectationsSayWhatWasFound) {
    const Failure failures[] = {
        {"load Yard\nexpect shown YardManager.panels[0]\n",
         "t.scn:2: expected YardManager.panels[0] ('Canvas/FailPanel') shown, got hidden\n"},
        {"load Yard\n\nexpect hidden YardTruck\n",
         "t.scn:3: expected YardTruck ('Truck') hidden, got shown\n"},
        {"load Yard\nexpect scene Office\n", "t.scn:2: expected scene Office, got scene Yard\n"},
        {"expect scene Yard\n", "t.scn:1: expected scene Yard, got no scene\n"},
        {"store int TotalCash 500\nexpect store TotalCash = 400\n",
         "t.scn:2: expected store TotalCash = 400, got int 500\n"},
        {"expect store TotalCash = 400\n", "t.scn:1: expected store TotalCash = 400, got absent\n"},
        {"store float Muics 0.5\nexpect store Muics absent\n",
         "t.scn:2: expected store Muics absent, got float 0.5\n"},
        {"expect static LevelNo = 3\n", "t.scn:1: expected static LevelNo = 3, got 0\n"},
        {"load Yard\nexpect timescale 2\n", "t.scn:2: expected timescale 2, got 1\n"},
        {"load Yard\nexpect field YardManager.speed = 1.502\n",
         "t.scn:2: expected YardManager.speed = 1.502, got 1.5\n"},
        {"load Yard\nexpect field YardManager.label = decoy\n",
         "t.scn:2: expected YardManager.label = decoy, got \"yard\"\n"},
        {"load Yard\nexpect position YardTruck 1 0 0\n",
         "t.scn:2: expected YardTruck ('Truck') at (1, 0, 0), got (0, 0, 0)\n"},
        {"load Yard\nexpect parent YardTruck = @Canvas\n",
         "t.scn:2: expected the parent of YardTruck ('Truck') to be @Canvas ('Canvas'), got "
         "none\n"},
        {"load Yard\nexpect sequence YardManager FailWait running\n",
         "t.scn:2: expected sequence YardManager FailWait running, got ended\n"},
        {"load Yard\nexpect scale YardTruck 2 2 2\nexpect scene Office\n",
         "t.scn:2: expected YardTruck ('Truck') scaled (2, 2, 2), got (1, 1, 1)\n"},
    };
    for (const Failure& f : failures) {
        // Matters most for the case that expects LevelNo to be read as 0: a value left by another
        // script would change its report.
        game::StaticState::reset();
        const Ran r = run(f.script);
        EXPECT_EQ(describe(r.outcome), "failed") << f.script;
        // The full text is compared, so a second line in the report would fail the case too.
        EXPECT_EQ(r.report, f.report) << f.script;
    }
}

// Adds the outcome to the pair of script and report, because the same table covers lines refused
// before the run and lines that fail during it.
struct LineErrorCase {
    const char* script;
    FileOutcome outcome;  // NotRun when the line's shape is wrong: nothing of the file runs
    const char* report;
};

// The outcome tells the two stages apart. "wait soon" has no number and is refused before anything
// runs, while "wait -1" has the right shape and fails only when its turn comes.
TEST(ScenarioErrors, EachKindNamesItsLine) {
    // Every message should let a script writer mend the line without looking at the code. An index
    // taken from static state is shown with its value, so LevelNo 9 on a list of 3 is reported as
    // [LevelNo (9)]. A list used without an index is answered with an example that has one. An
    // entry inside the list but unset (panels[2]) is told apart from one beyond it (panels[5]).
    // The frame rate is tried on both sides of its range of 1 to 1000: 0, 0.0001 and 1001 are all
    // refused.
    const LineErrorCase cases[] = {
        // Malformed: found before anything runs.
        {"load Yard\njump 3\n", FileOutcome::NotRun, "t.scn:2: unknown command 'jump'\n"},
        {"load Yard\nexpect smell YardTruck\n", FileOutcome::NotRun,
         "t.scn:2: unknown command 'expect smell'\n"},
        {"load Yard\n\nwait soon\n", FileOutcome::NotRun,
         "t.scn:3: expected wait S, got wait soon\n"},
        {"store int TotalCash 1.5\n", FileOutcome::NotRun,
         "t.scn:1: expected store int KEY N, got store int TotalCash 1.5\n"},
        {"expect store TotalCash 5\n", FileOutcome::NotRun,
         "t.scn:1: expected expect store KEY = V or expect store KEY absent, got expect store "
         "TotalCash 5\n"},
        {"static Level 2\n", FileOutcome::NotRun,
         "t.scn:1: expected static LevelNo|_index N, got static Level 2\n"},
        {"load Yard\nexpect text YardTruck \"open\n", FileOutcome::NotRun,
         "t.scn:2: expected a closing \" for the string, got the end of the line\n"},
        {"expect shown YardManager.panels[0\n", FileOutcome::NotRun,
         "t.scn:1: expected a PATH such as GameManager.panels[0], GameManager.Trailer[LevelNo]/1 "
         "or @Canvas/Panel, got 'YardManager.panels[0'\n"},
        {"frames 3 4\n", FileOutcome::NotRun, "t.scn:1: expected frames N, got frames 3 4\n"},
        // Paths that resolve to nothing: found when the line runs.
        {"load Yard\nexpect shown YardManager.panels[2]\n", FileOutcome::Failed,
         "t.scn:2: YardManager.panels[2] is not set\n"},
        {"load Yard\nexpect shown YardManager.panels[5]\n", FileOutcome::Failed,
         "t.scn:2: YardManager.panels[5]: outside the list, which holds 3 entries\n"},
        {"static LevelNo 9\nload Yard\nexpect shown YardManager.Trailer[LevelNo]\n",
         FileOutcome::Failed,
         "t.scn:3: YardManager.Trailer[LevelNo (9)]: outside the list, which holds 3 entries\n"},
        {"load Yard\nexpect shown YardManager.panels\n", FileOutcome::Failed,
         "t.scn:2: YardManager.panels is a list of 3 entries: give an index, as in "
         "YardManager.panels[0]\n"},
        {"load Yard\nexpect shown YardManager.Missing\n", FileOutcome::Failed,
         "t.scn:2: YardManager.Missing is not set\n"},
        {"load Yard\nexpect shown YardManager.count\n", FileOutcome::Failed,
         "t.scn:2: YardManager.count holds a whole number, not an object\n"},
        {"load Yard\nexpect shown YardManager.wheels[0]\n", FileOutcome::Failed,
         "t.scn:2: YardManager has no field named 'wheels'\n"},
        {"load Yard\nexpect shown YardManager.Trailer[0]/1\n", FileOutcome::Failed,
         "t.scn:2: YardManager.Trailer[0]/1: 'Trailers/Trailer0' has 1 children, there is no "
         "child 1\n"},
        {"load Yard\nexpect shown Nobody.panels[0]\n", FileOutcome::Failed,
         "t.scn:2: there is no component class named 'Nobody'\n"},
        {"expect shown YardManager.panels[0]\n", FileOutcome::Failed,
         "t.scn:1: no live YardManager component in the game: no scene is loaded\n"},
        {"load Office\nexpect shown YardTruck\n", FileOutcome::Failed,
         "t.scn:2: no live YardTruck component in scene Office\n"},
        {"load Yard\nexpect shown @Canvas/Nothing\n", FileOutcome::Failed,
         "t.scn:2: no object at 'Canvas/Nothing' in scene Yard\n"},
        // Other lines that can't be carried out.
        {"load Nowhere\n", FileOutcome::Failed, "t.scn:1: there is no scene named 'Nowhere'\n"},
        {"load Yard\ncall YardManager.Fly\n", FileOutcome::Failed,
         "t.scn:2: YardManager has no operation named 'Fly'\n"},
        {"load Yard\ncall YardManager.Add\n", FileOutcome::Failed,
         "t.scn:2: YardManager.Add takes a whole number: call YardManager.Add N\n"},
        {"load Yard\ncall YardManager.Explode\n", FileOutcome::Failed,
         "t.scn:2: Manager.Explode: the yard caught fire\n"},
        {"load Yard\nset YardManager.count many\n", FileOutcome::Failed,
         "t.scn:2: expected a whole number for field 'count', got 'many'\n"},
        {"load Yard\nset YardManager.panels 1\n", FileOutcome::Failed,
         "t.scn:2: field 'panels' holds a list of object references; a scenario sets only "
         "numbers, booleans, strings and vectors\n"},
        {"fps 0\n", FileOutcome::Failed, "t.scn:1: expected 1 to 1000 frames per second, got 0\n"},
        {"fps 0.0001\n", FileOutcome::Failed,
         "t.scn:1: expected 1 to 1000 frames per second, got 0.0001\n"},
        {"fps 1001\n", FileOutcome::Failed,
         "t.scn:1: expected 1 to 1000 frames per second, got 1001\n"},
        {"wait -1\n", FileOutcome::Failed, "t.scn:1: expected a time of 0 s or more, got -1\n"},
    };
    for (const LineErrorCase& c : cases) {
        // Needed here as well because one case sets LevelNo to 9.
        game::StaticState::reset();
        const Ran r = run(c.script);
        // Both sides go through describe(), so a mix-up of the two stages reads as "failed"
        // against "not run".
        EXPECT_EQ(describe(r.outcome), describe(c.outcome)) << c.script;
        EXPECT_EQ(r.report, c.report) << c.script;
    }
}

TEST(ScenarioErrors, AMalformedLineLaterInTheFileStopsEverythingBeforeIt) {
    // The first line would fail if it ran; the malformed third line keeps it from running.
    const Ran r = run("expect scene Yard\nload Yard\nload\n");
    EXPECT_EQ(describe(r.outcome), "not run");
    EXPECT_EQ(r.report, "t.scn:3: expected load SCENE, got load\n");
}

// Uses a single runner for three files, since the question is what it clears between them.
TEST(ScenarioRun, EachFileStartsAFreshGame) {
    scenario::RunOptions options = yard::options();
    std::ostringstream out, report;
    scenario::ScenarioRunner runner(options, out, report);
    // Leaves a trace in four places for the later files to look for: the store, the static state,
    // the loaded scene and a component field.
    EXPECT_EQ(runner.runText("a.scn",
                             "store int TotalCash 9\nstatic LevelNo 4\nload Yard\n"
                             "set YardManager.count 3\n"),
              FileOutcome::Passed);
    EXPECT_EQ(runner.runText("b.scn",
                             "expect store TotalCash absent\nexpect static LevelNo = 0\n"
                             "expect scene none\n"),
              FileOutcome::Failed);
    EXPECT_EQ(report.str(), "b.scn:3: expected scene none, got no scene\n");
    // Loading the scene again builds new components, so count is 0 and not the 3 set by the first
    // file. It also shows that the runner can go on after a failed file.
    EXPECT_EQ(runner.runText("c.scn", "load Yard\nexpect field YardManager.count = 0\n"),
              FileOutcome::Passed);
}

// The counterpart of the test above: with a store path in the options, saved values do pass from
// one file to the next.
TEST(ScenarioRun, AGivenStoreIsSharedByTheFiles) {
    // Declared before the runner, so the folder that holds the store outlives it.
    scenario::TemporaryDirectory dir;
    scenario::RunOptions options = yard::options();
    options.store = dir.path() / "settings.db";
    std::ostringstream out, report;
    scenario::ScenarioRunner runner(options, out, report);
    EXPECT_EQ(runner.runText("a.scn", "store int TotalCash 9\n"), FileOutcome::Passed);
    // Would fail with the default options, where every file begins with an empty store.
    EXPECT_EQ(runner.runText("b.scn", "expect store TotalCash = 9\n"), FileOutcome::Passed)
        << report.str();
}

TEST(ScenarioRun, TraceShowsCommandsScenesObjectsAndSequences) {
    scenario::RunOptions options = yard::options();
    // Everything the trace prints goes to the output stream, so the report stays free for
    // failures.
    options.trace = true;
    // At 50 frames per second, waiting 2 s takes 100 frames. The scene appears at frame 1, so the
    // sequence ends at frame 101, the number expected below.
    const Ran r = run("fps 50\nload Yard\ncall YardManager.Fail\nwait 2\n", options);
    // ASSERT stops here if the script broke, as the missing trace lines would only repeat that
    // failure.
    ASSERT_EQ(describe(r.outcome), "passed") << r.report;
    // The trace line of the fps command isn't listed: the lines are looked up one after another,
    // so others may stand between them.
    const char* expected[] = {
        "t.scn:2: load Yard\n",
        "    frame 1: scene Yard\n",
        "t.scn:3: call YardManager.Fail\n",
        "    frame 1: shown Canvas/AdsLoading\n",
        "    frame 1: sequence FailWait started (YardManager on Manager)\n",
        "t.scn:4: wait 2\n",
        // Changes of one frame come in the order of the objects in the scene.
        "    frame 101: shown Canvas/FailPanel\n",
        "    frame 101: hidden Canvas/AdsLoading\n",
        "    frame 101: sequence FailWait ended (YardManager on Manager)\n",
    };
    // Position of the last line found. Searching onwards from it makes a line that comes too early
    // count as missing.
    std::size_t at = 0;
    for (const char* line : expected) {
        const std::size_t found = r.out.find(line, at);
        // Must end the test at once: npos as the next starting point would make every later line
        // look missing too.
        ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << "\n" << r.out;
        at = found;
    }
}

}  // namespace
