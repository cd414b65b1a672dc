// touch and untouch: contacts keep the timing of real trigger contacts. At 50 frames per
// second every frame holds exactly one physics step.

#include <gtest/gtest.h>

#include <sstream>

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/script.hpp"
#include "game/state/static_state.hpp"
#include "yard.hpp"

namespace {

// A game driven line by line, so that a test can look at the scene between lines.
class Driven {
public:
    // Every test gets its own session with Yard freshly loaded, so no counts or contacts carry
    // over from one test to the next.
    Driven() : session_(yard::options(), messages_, trace_) { lines("fps 50\nload Yard\n"); }

    // The whole text is parsed before its first line runs. ASSERT_FALSE leaves only this function,
    // so after a parse problem the calling test still goes on. A scenario::LineError thrown by a
    // line passes through to the caller, and the lines after it don't run.
    void lines(const std::string& text) {
        const scenario::Script script = scenario::parseScript(text);
        ASSERT_FALSE(script.problem) << script.problem->message;
        for (const scenario::Line& line : script.lines) {
            const auto match = scenario::scenarioCommands().match(line);
            (*match.run)(session_, scenario::Args(line, match.argumentWords));
        }
    }
    // Looks the truck up in the active scene on each call; a scene without "Truck", such as
    // Office, has nothing to return here.
    yard::Truck& truck() {
        return session_.engine().activeScene()->findPath("Truck")->get<yard::Truck>();
    }
    template <class T>
    T& at(const std::string& path) {
        return find(path)->get<T>();
    }
    yard::Pond& pond() {
        return session_.engine().activeScene()->findPath("Pond")->get<yard::Pond>();
    }
    // Gives nullptr for a path that the scene doesn't hold, which is how a test sees that a made
    // volume is gone.
    engine::SceneObject* find(const std::string& path) {
        return session_.engine().activeScene()->findPath(path);
    }

private:
    // Declared before session_, whose constructor takes both streams: members are built in this
    // order and destroyed in reverse.
    std::ostringstream messages_, trace_;
    scenario::Session session_;
};

struct Counts {
    int enters, stays, exits;
};

// A template because each Kind of Listener is a class of its own with no shared base that holds
// the counters.
template <int Kind>
void expectCounts(const yard::Listener<Kind>& t, Counts c, const std::string& when) {
    EXPECT_EQ(t.enters, c.enters) << when;
    EXPECT_EQ(t.stays, c.stays) << when;
    EXPECT_EQ(t.exits, c.exits) << when;
}

TEST(Touch, EntryOnTheNextStepThenStayOnEveryStepThenExit) {
    Driven d;
    d.lines("touch YardTruck Water\n");
    expectCounts(d.truck(), {0, 0, 0}, "before any physics step");
    d.lines("frames 1\n");
    expectCounts(d.truck(), {1, 1, 0}, "the first step brings the entry and the first stay");
    // One stay per step: the first step gave 1, three more make 4.
    d.lines("frames 3\n");
    expectCounts(d.truck(), {1, 4, 0}, "after three more");
    d.lines("untouch YardTruck Water\n");
    expectCounts(d.truck(), {1, 4, 0}, "untouched, before the next step");
    // The first of these four steps brings the exit and no stay; the other three add nothing.
    d.lines("frames 4\n");
    expectCounts(d.truck(), {1, 4, 1}, "after the exit");
    // Both sides hear it, each with the other's tag.
    expectCounts(d.pond(), {1, 4, 1}, "the pond");
    // lastTag is overwritten by each event, so here it holds what the exit handed over.
    EXPECT_EQ(d.truck().lastTag, "Water");
    EXPECT_EQ(d.pond().lastTag, "Player");
}

TEST(Touch, StepsEndTheContactByItself) {
    struct Case {
        int steps;
        Counts after;
    };
    // With 3 steps, steps one to three each bring a stay and the fourth the exit. The rest of the
    // ten frames show that nothing follows.
    for (const Case c : {Case{1, {1, 1, 1}}, Case{3, {1, 3, 1}}}) {
        Driven d;
        d.lines("touch YardTruck Water " + std::to_string(c.steps) + "\nframes 10\n");
        expectCounts(d.truck(), c.after, std::to_string(c.steps) + " steps");
    }
}

TEST(Touch, NoPhysicsStepNoEvent) {
    Driven d;
    // A frame now lasts 10 ms and a physics step 20 ms, so two frames are needed before the
    // contact is reported.
    d.lines("fps 100\ntouch YardTruck Water\nframes 1\n");  // half a physics step
    expectCounts(d.truck(), {0, 0, 0}, "half a step");
    d.lines("frames 1\n");
    expectCounts(d.truck(), {1, 1, 0}, "a whole step");
}

TEST(Touch, AVolumeIsMadeWhenTheSceneHasNoneWithTheTagAndGoesAfterTheExit) {
    Driven d;
    // No object that buildYard makes has the tag "TollPlaza"; the toll's tag is spelled
    // differently. So the command has to make a volume, named after the tag in brackets.
    d.lines("touch YardTruck TollPlaza\nframes 2\n");
    expectCounts(d.truck(), {1, 2, 0}, "touching");
    EXPECT_EQ(d.truck().lastTag, "TollPlaza");
    ASSERT_NE(d.find("(touch TollPlaza)"), nullptr);
    d.lines("untouch YardTruck TollPlaza\nframes 1\n");
    expectCounts(d.truck(), {1, 2, 1}, "after the exit");
    EXPECT_EQ(d.find("(touch TollPlaza)"), nullptr);
}

TEST(Touch, AVolumeNamedByPath) {
    Driven d;
    // The @ picks the object by its path instead of its tag. Two steps bring two stays, and the
    // third frame the exit.
    d.lines("touch YardTruck @Pond 2\nframes 3\n");
    expectCounts(d.pond(), {1, 2, 1}, "the pond named by its path");
}

TEST(Touch, HidingAnObjectEndsItsContactWithAnExitThatOnlyTheShownSideHears) {
    Driven d;
    d.lines("touch YardTruck Water\nframes 2\n");
    d.find("Pond")->hide();
    d.lines("frames 1\n");
    expectCounts(d.truck(), {1, 2, 1}, "the pond was hidden");
    expectCounts(d.pond(), {1, 2, 0}, "the hidden pond");
    d.find("Pond")->show();
    d.lines("frames 2\n");
    expectCounts(d.truck(), {1, 2, 1}, "the contact is over");
    // Showing the pond again doesn't revive the contact, so there is nothing left to untouch and
    // the line throws.
    EXPECT_THROW(d.lines("untouch YardTruck Water\n"), scenario::LineError);
}

TEST(Touch, AReactionThatSwitchesTheBoxOffStopsTheStepAndExitsOnTheNext) {
    Driven d;
    // The toll has switchOffOnEnter set, so its onTriggerEnter disables its own BoxCollider. The
    // stay that would follow in the same step then reaches neither side.
    d.lines("touch YardTruck TollPLazaText\nframes 1\n");
    expectCounts(d.truck(), {1, 0, 0}, "the toll switched its box off on entry: no stay");
    expectCounts(d.at<yard::Toll>("Toll"), {1, 0, 0}, "the toll");
    // The first frame brings the exit, the second shows that it isn't repeated.
    d.lines("frames 2\n");
    expectCounts(d.truck(), {1, 0, 1}, "one exit, a step later");
    expectCounts(d.at<yard::Toll>("Toll"), {1, 0, 1}, "the toll is shown, so it hears it too");
}

TEST(Touch, ASubjectWhoseBoxSitsOnAPartHearsWithThePart) {
    Driven d;
    // The Rig component sits on the parent and the box on its child "Cab", yet the parent's
    // listener gets the events.
    d.lines("touch YardRig Water\nframes 1\n");
    expectCounts(d.at<yard::Rig>("Rig"), {1, 1, 0}, "the rig");
    EXPECT_EQ(d.pond().lastTag, "Cab") << "the pond is handed the cab's box";
}

TEST(Touch, TouchingAgainBeforeTheExitKeepsTheContact) {
    Driven d;
    // No frame runs between untouch and the second touch, so no physics step sees the gap: 1 stay
    // before and 2 after make 3, with no second entry.
    d.lines(
        "touch YardTruck Water\nframes 1\nuntouch YardTruck Water\ntouch YardTruck Water\n"
        "frames 2\n");
    expectCounts(d.truck(), {1, 3, 0}, "never broke");
}

TEST(Touch, Errors) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"untouch YardTruck Water\n", "YardTruck is not touching Water"},
        {"touch YardTruck Water 0\n", "expected 1 or more physics steps, got 0"},
        {"touch Nobody Water\n", "there is no component class named 'Nobody'"},
        {"touch YardTruck @Nowhere\n", "no object at 'Nowhere' in scene Yard"},
    };
    // A new game for each case, so that an earlier line can't change the next message. These lines
    // all parse; they fail when they run.
    for (const Case& c : cases) {
        Driven d;
        try {
            d.lines(c.line);
            ADD_FAILURE() << c.line << " ran";
        } catch (const scenario::LineError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace

// The truck really stands in the pond and a line touches it too: the pair still hears one
// entry, one stay per physics step and one exit.
TEST(Touch, AVolumeTheTruckReallyOverlapsIsReportedOnce) {
    Driven d;
    // The pond stands at z = 100, so this puts the truck's box inside the pond's trigger.
    d.lines("move @Truck 0 0 100\nframes 2\n");
    // Later counts are taken relative to this one, so the test asks only for at least one stay
    // from the real overlap.
    const int staysDriven = d.truck().stays;
    expectCounts(d.truck(), {1, staysDriven, 0}, "driven in");
    ASSERT_GE(staysDriven, 1);
    d.lines("touch YardTruck Water\nframes 3\n");
    // Three steps add 3 stays, not 6, although the pair both overlaps and is touched.
    expectCounts(d.truck(), {1, staysDriven + 3, 0}, "touched while inside");
    expectCounts(d.pond(), {1, staysDriven + 3, 0}, "the pond, touched while inside");
    // The overlap alone now keeps the contact alive: two more stays and no exit.
    d.lines("untouch YardTruck Water\nframes 2\n");
    expectCounts(d.truck(), {1, staysDriven + 5, 0}, "untouched while still inside");
    d.lines("move @Truck 0 0 0\nframes 2\n");
    expectCounts(d.truck(), {1, staysDriven + 5, 1}, "driven out");
}

// Driven in and out of the pond while a line touches it: the touch speaks for the pair, which
// hears one entry, a stay on every step and one exit.
TEST(Touch, DrivingInAndOutWhileTouchedGivesOneContact) {
    Driven d;
    d.lines("touch YardTruck Water\nframes 2\n");
    // Stays so far are 2 from touching alone and 3 with the overlap as well, which makes 5 under a
    // single entry.
    d.lines("move @Truck 0 0 100\nframes 3\n");
    expectCounts(d.truck(), {1, 5, 0}, "driven in while touched");
    d.lines("move @Truck 0 0 0\nframes 2\n");
    expectCounts(d.truck(), {1, 7, 0}, "driven out while still touched");
    // The truck is already back at the origin, so nothing holds the contact any longer and the
    // next step ends it.
    d.lines("untouch YardTruck Water\nframes 2\n");
    expectCounts(d.truck(), {1, 7, 1}, "untouched");
    expectCounts(d.pond(), {1, 7, 1}, "the pond");
}
