// The commands on the platform, the widgets, media, bodies and vehicles, against the yard.

#include <gtest/gtest.h>

#include <sstream>

#include "apps/truckcity/scenario/scenario_runner.hpp"
#include "game/state/static_state.hpp"
#include "yard.hpp"

namespace {

using scenario::FileOutcome;

// Feeds short scripts to a ScenarioRunner and checks the commands that deal with the platform,
// adverts, widgets, sound, bodies and vehicles. One table holds scripts that must pass, the other
// pairs a script with the exact report of its failure. Both go through run(), which builds a new
// runner for each script, and both reset StaticState first because it is shared by the whole
// process.
struct Ran {
    FileOutcome outcome;
    std::string report;
};

// Every script is named p.scn, which is why the expected reports start with that name. The streams
// are declared before the runner, so they outlive the runner that is given them. Standard output
// is dropped; only the outcome and the report are returned.
Ran run(const std::string& text) {
    std::ostringstream out, report;
    scenario::ScenarioRunner runner(yard::options(), out, report);
    const FileOutcome outcome = runner.runText("p.scn", text);
    return {outcome, report.str()};
}

// The name serves only to tell which story broke when a check fails.
struct Story {
    const char* name;
    const char* script;
};

// The stories are independent: each starts its own game and brings about the state it checks, so a
// new one can be added anywhere in the table.
TEST(PlatformCommands, StoriesThatHold) {
    // Several stories sit on both sides of a limit. An interstitial of length 2 still holds time
    // at 1.9 s and has let go at 2.1 s. The slider starts at 0.25, moves to 0.75, and a request
    // for 3 ends at 1. Pressing Retry while its panel is hidden leaves count at 0; once the panel
    // is up the same press makes it 1, and pressing the non-interactable Locked button leaves it
    // at 1. Turns of 90 and -270 degrees are the same rotation, so both must hold.
    const Story holding[] = {
        {"device", "device memory 1024\nload Yard\nexpect quality 3\nexpect sleep system\n"},
        {"log, url and quit",
         "load Yard\ncall YardManager.Note\nexpect log \"Rewarding User\"\n"
         "call YardManager.OpenLink\nexpect url \"https://example.org/yard\"\n"
         "call YardManager.Leave\nexpect quit\n"},
        {"ad calls and banners",
         "load Yard\nexpect ads ShowInterstitial 0\nexpect banner topleft hidden\n"
         "call AdService.ShowBannerTopLeft\ncall AdService.ShowBannerTopLeft\n"
         "expect ads ShowBannerTopLeft 2\nexpect banner topleft shown\n"
         "expect banner bottomleft hidden\n"},
        {"banners outlast scenes",
         "load Yard\ncall AdService.ShowRectangleBannerBottomLeft\n"
         "load Office\nexpect banner bottomleft shown\n"},
        {"a loaded interstitial holds time for its length",
         "ads interstitial loaded\nads length 2\nload Yard\ncall AdService.ShowInterstitial\n"
         "expect timescale 0\nwait 1.9\nexpect timescale 0\nwait 0.2\nexpect timescale 1\n"},
        {"an empty network shows the notice",
         "ads rewarded empty\nads rewarded-interstitial empty\nload Yard\nwait 3\n"
         "call AdService.ShowRewarded\nexpect timescale 1\n"
         "expect shown AdService.NoInternetNotice\n"},
        {"no internet, no rewarded ad",
         "net none\nads rewarded-interstitial empty\nload Yard\n"
         "ads rewarded empty\nwait 3\ncall AdService.ShowRewarded\n"
         "expect shown AdService.NoInternetNotice\n"},
        {"an earned reward reaches the game's reward grant, which pays outside a garage",
         "load Yard\nreward\nexpect log \"Rewarding User\"\nexpect store TotalCash = 1000\n"},
        {"scheme and package",
         "package run-engine-at-start off\nexpect scheme touch\nload Yard\n"
         "expect vehicle YardTruck running false\n"},
        {"the engine runs at start by default",
         "load Yard\nexpect vehicle YardTruck running true\n"},
        {"vehicle",
         "load Yard\nexpect vehicle current YardTruck\n"
         "expect vehicle YardTruck enabled true\nexpect vehicle YardTruck torque 130\n"
         "expect vehicle YardTruck fuel 1\nvehicle YardTruck external on\n"
         "expect field YardTruck.VehicleController.externalControl = true\n"},
        {"bodies and colliders",
         "load Yard\nexpect body YardTruck kinematic true\nexpect body YardTruck mass 6000\n"
         "expect body YardTruck drag 0.01\nwait 0.5\nexpect body YardTruck velocity 0 0 0\n"
         "expect collider YardTruck on\nexpect collider @Pond on\n"},
        {"camera",
         "load Yard\nexpect camera follows YardTruck\nexpect camera height 2.5\n"
         "expect camera distance 7\nexpect farclip @Camera 800\n"},
        {"audio",
         "load Yard\nexpect listener 1\nexpect audio YardManager on\n"
         "expect audio YardManager volume 0.5\n"},
        {"animator and follower",
         "load Yard\nexpect anim @Gate Open = false\n"
         "expect animator @Gate on\nexpect follower @Walker off\n"},
        {"press",
         "load Yard\npress @Canvas/FailPanel/Retry\nexpect field YardManager.count = 0\n"
         "call YardManager.Fail\nwait 2.1\npress @Canvas/FailPanel/Retry\n"
         "expect field YardManager.count = 1\npress @Canvas/Locked\n"
         "expect field YardManager.count = 1\nexpect interactable @Canvas/Locked false\n"
         "expect interactable @Canvas/Volume true\n"},
        {"slider",
         "load Yard\nexpect slider @Canvas/Volume 0.25\nslider @Canvas/Volume 0.75\n"
         "expect slider @Canvas/Volume 0.75\nexpect field YardManager.count = 1\n"
         "expect field YardManager.grabs = 1\nslider @Canvas/Volume 3\n"
         "expect slider @Canvas/Volume 1\n"},
        {"labels", "load Yard\nexpect text @Canvas/Cash \"500\"\nexpect fill @Canvas/Cash 0.5\n"},
        {"texture offset",
         "load Yard\nexpect offset @Pond 0 0\ncall YardManager.Scroll\n"
         "expect offset @Pond 0.5 0\n"},
        {"rotation",
         "load Yard\nexpect rotation @Gate 0 90 0\nexpect rotation @Gate 0 -270 0\n"
         "expect rotation YardTruck 0 0 0\n"},
    };
    for (const Story& s : holding) {
        // Clears what an earlier script may have left in the process-wide state before the new
        // runner starts.
        game::StaticState::reset();
        const Ran r = run(s.script);
        // EXPECT lets the remaining stories run after one breaks, and the runner's report says at
        // which line it stopped.
        EXPECT_EQ(r.outcome, FileOutcome::Passed) << s.name << "\n" << r.report;
    }
}

// The report is the complete expected text, including the script name, the line number and the
// final newline.
struct Failure {
    const char* script;
    const char* report;
};

// A changed message breaks these cases by design: the wording is what a script writer reads to
// find the mistake.
TEST(PlatformCommands, FailuresSayWhatWasFound) {
    // Where a path names an object, the message also gives the object's own name in quotes, so
    // YardTruck is reported as 'Truck'. Rotations are reported as quaternions: a quarter turn
    // about y is (0, sin 45°, 0, cos 45°), which prints as (0, 0.7071068, 0, 0.7071068). The last
    // group differs in kind: those lines can't be carried out at all, because the object lacks the
    // widget, the parameter doesn't exist or the number is out of range. They still end as Failed,
    // since this shows only when the line runs.
    const Failure failures[] = {
        {"load Yard\nexpect quality 1\n", "p.scn:2: expected quality 1, got 3\n"},
        {"load Yard\nexpect sleep never\n", "p.scn:2: expected sleep never, got system\n"},
        {"load Yard\nexpect log \"Rewarding User\"\n",
         "p.scn:2: expected a log line \"Rewarding User\", got the lines none\n"},
        {"load Yard\nexpect url \"https://example.org\"\n",
         "p.scn:2: expected \"https://example.org\" opened, got opened none\n"},
        {"load Yard\nexpect quit\n", "p.scn:2: expected a quit request, got none\n"},
        {"load Yard\nexpect ads ShowInterstitial 1\n",
         "p.scn:2: expected ads ShowInterstitial 1 times, got 0 times\n"},
        {"load Yard\nexpect banner topright shown\n",
         "p.scn:2: expected banner topright shown, got hidden\n"},
        {"expect scheme wheel\n", "p.scn:1: expected scheme wheel, got touch\n"},
        {"load Yard\nexpect vehicle YardTruck running false\n",
         "p.scn:2: expected vehicle YardTruck running false, got true\n"},
        {"load Yard\nexpect vehicle current @Pond\n",
         "p.scn:2: expected the current vehicle @Pond ('Pond'), got 'Truck'\n"},
        {"load Yard\nexpect body YardTruck drag 10\n",
         "p.scn:2: expected body YardTruck drag 10, got 0.01\n"},
        {"load Yard\nexpect camera follows none\n",
         "p.scn:2: expected camera following none, got 'Truck'\n"},
        {"load Yard\nexpect listener 0.5\n", "p.scn:2: expected listener 0.5, got 1\n"},
        {"load Yard\nexpect audio YardManager off\n",
         "p.scn:2: expected audio YardManager off, got on\n"},
        {"load Yard\nexpect anim @Gate Open = true\n",
         "p.scn:2: expected anim @Gate Open = true, got false\n"},
        {"load Yard\nexpect text @Canvas/Cash \"0\"\n",
         "p.scn:2: expected @Canvas/Cash reading \"0\", got \"500\"\n"},
        {"load Yard\nexpect vehicle YardTruck speed above 5\n",
         "p.scn:2: expected vehicle YardTruck at a speed above 5 km/h, got 0 km/h\n"},
        {"load Yard\nexpect slider @Canvas/Volume 1\n",
         "p.scn:2: expected slider @Canvas/Volume at 1, got 0.25\n"},
        {"load Yard\nexpect offset @Pond 1 0\n",
         "p.scn:2: expected @Pond texture offset (1, 0), got (0, 0)\n"},
        {"load Yard\nexpect rotation @Gate 0 0 0\n",
         "p.scn:2: expected @Gate ('Gate') turned (0, 0, 0), (0, 0, 0, 1), got (0, 0.7071068, 0, "
         "0.7071068)\n"},
        // Errors at the line.
        {"load Yard\npress YardTruck\n", "p.scn:2: YardTruck is 'Truck', which has no Button\n"},
        {"load Yard\nexpect anim @Gate Shut = true\n",
         "p.scn:2: the Animator on 'Gate' has no boolean 'Shut'\n"},
        {"load Yard\nexpect interactable YardTruck true\n",
         "p.scn:2: YardTruck is 'Truck', which has no Button or Slider\n"},
        {"device memory -1\n", "p.scn:1: expected a memory of 0 MB or more, got -1\n"},
    };
    for (const Failure& f : failures) {
        // Same reset as in the passing table, so a case gives the same report wherever it stands
        // in the list.
        game::StaticState::reset();
        const Ran r = run(f.script);
        EXPECT_EQ(r.outcome, FileOutcome::Failed) << f.script;
        // Comparing the whole text also proves that nothing else was reported after the failing
        // line.
        EXPECT_EQ(r.report, f.report) << f.script;
    }
}

}  // namespace
