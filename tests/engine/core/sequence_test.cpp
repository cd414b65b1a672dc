// Timed sequences: where their steps run, how their waits count time, and when they end.

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures.hpp"

using namespace coretest;

namespace {

// Checks timed sequences: the first step runs inside the starting call, later ones are resumed by
// the engine's frames once their wait is over. A test opens a scene with one component, starts
// sequences on it, steps frames, and reads a step counter or trace together with the list of
// running sequences. Waits count scaled game time. Hiding or destroying the object ends its
// sequences, while disabling only the component does not.
class SequenceTest : public ::testing::Test {
protected:
    Waiter& openWaiter() {
        auto& s =
            f.open("Seq", [](engine::Scene& s) { s.createObject("w").addComponent<Waiter>(); });
        return s.findPath("w")->get<Waiter>();
    }
    SceneFixture f;
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartingCall) {
    Waiter& w = openWaiter();
    w.startSequence(&Waiter::WaitOnce);
    // WaitOnce counts once before its wait and once after it, so 1 means started and 2 means
    // finished.
    EXPECT_EQ(w.steps, 1);
    EXPECT_EQ(w.runningSequences(), std::vector<std::string_view>{"WaitOnce"});
    // Starting the same sequence again by name adds a second run beside the first instead of
    // replacing it.
    w.startSequence("WaitOnce");
    EXPECT_EQ(w.steps, 2);
    EXPECT_EQ(w.runningSequences().size(), 2u);
}

TEST_F(SequenceTest, WaitsCountScaledGameTime) {
    struct Case {
        float scale;
        int framesAt60ToFinish;  // -1: never
    };
    // A 1 s wait at 60 frames a second of real time.
    for (const Case c : {Case{1, 60}, Case{4, 15}, Case{0, -1}}) {
        SceneFixture g;
        auto& s =
            g.open("Seq", [](engine::Scene& s) { s.createObject("w").addComponent<Waiter>(); });
        auto& w = s.findPath("w")->get<Waiter>();
        g.engine.time().timeScale = c.scale;
        g.engine.frame(1.0 / 60);  // the wait starts at a frame boundary, as a button's would
        w.startSequence(&Waiter::WaitOnce);
        int frames = 0;
        // The limit of 600 frames ends the loop for scale 0, where the second step never comes.
        while (w.steps < 2 && frames < 600) {
            g.engine.frame(1.0 / 60);
            ++frames;
        }
        if (c.framesAt60ToFinish < 0)
            EXPECT_EQ(w.steps, 1) << "time scale 0 holds every wait";
        else
            EXPECT_EQ(frames, c.framesAt60ToFinish) << "time scale " << c.scale;
    }
}

// At 50 frames a second, 2 s waits started one after the other each end after exactly 100
// frames, although the frame times do not add up to whole seconds exactly.
TEST_F(SequenceTest, ChainedWaitsDoNotDriftByAFrameEach) {
    Waiter& w = openWaiter();
    w.waitSeconds = 2;
    std::vector<int> framesPerWait;
    for (int wait = 0; wait < 5; ++wait) {
        // Back to zero, so that 2 again means this wait has ended.
        w.steps = 0;
        w.startSequence(&Waiter::WaitOnce);
        int frames = 0;
        while (w.steps < 2 && frames < 200) {
            // 1/50 has no exact binary form, so the sum may fall just short of 2 s after 100
            // frames. Without some allowance for that, a wait could take 101.
            f.engine.frame(1.0 / 50);
            ++frames;
        }
        framesPerWait.push_back(frames);
    }
    EXPECT_EQ(framesPerWait, (std::vector<int>{100, 100, 100, 100, 100}));
}

// A truck waiting in an attach volume starts a 4 s sequence on every physics step. Held for
// 3,000 steps, at most 4 s worth of them live at once; ended ones give their slots back, and
// once the contact is over the count falls back to nothing.
TEST_F(SequenceTest, SequencesStartedOnEveryStepAreReclaimedOnceEnded) {
    Waiter& w = openWaiter();
    w.waitSeconds = 4;
    engine::Scheduler& scheduler = f.engine.scheduler();
    // The baseline keeps whatever the scheduler already holds out of the counts below.
    const std::size_t before = scheduler.liveCount();
    // 4 s at 50 frames a second is 200 sequences, plus one for the boundary frame.
    constexpr std::size_t kLiveAtOnce = 4 * 50 + 1;
    std::size_t most = 0;
    for (int step = 0; step < 3000; ++step) {
        w.startSequence(&Waiter::WaitOnce);
        f.engine.frame(1.0 / 50);
        most = std::max(most, scheduler.liveCount() - before);
    }
    EXPECT_LE(most, kLiveAtOnce);
    // Without reuse of ended slots this would grow towards 3,000, one for each start.
    EXPECT_LE(scheduler.slotCount(), before + kLiveAtOnce);
    // Runs 201 frames without starting anything, long enough for the last 4 s wait to end.
    for (int frame = 0; frame < 4 * 50 + 1; ++frame) f.engine.frame(1.0 / 50);
    EXPECT_EQ(scheduler.liveCount(), before);
    // Both steps of the 3,000 sequences ran, so none was dropped when its slot was reclaimed.
    EXPECT_EQ(w.steps, 2 * 3000);
}

TEST_F(SequenceTest, FrameWaitResumesOnTheNextFrame) {
    Waiter& w = openWaiter();
    w.startSequence(&Waiter::FrameTwice);
    EXPECT_EQ(w.steps, 1);
    f.engine.frame(0.016);
    EXPECT_EQ(w.steps, 2);
    f.engine.frame(0.016);
    EXPECT_EQ(w.steps, 3);
    // A sequence leaves the running list as soon as its last step returns, with no extra frame.
    EXPECT_TRUE(w.runningSequences().empty());
}

TEST_F(SequenceTest, ZeroWaitStillYieldsAFrame) {
    Waiter& w = openWaiter();
    w.waitSeconds = 0;
    f.engine.frame(0.016);
    w.startSequence(&Waiter::WaitOnce);
    // A wait of zero must not carry on inside the starting call; the second step belongs to the
    // next frame.
    EXPECT_EQ(w.steps, 1);
    f.engine.frame(0.016);
    EXPECT_EQ(w.steps, 2);
}

TEST_F(SequenceTest, HidingOrDestroyingTheObjectEndsItsSequences) {
    Waiter& w = openWaiter();
    w.startSequence(&Waiter::WaitOnce);
    w.startSequence(&Waiter::FrameTwice);
    w.object().hide();
    EXPECT_TRUE(w.runningSequences().empty());
    w.object().show();
    // Two seconds pass, well beyond the 1 s wait, so a sequence revived by show() would have
    // raised the count. The 2 comes from the first steps of the two sequences.
    f.engine.runFrames(120, 1.0 / 60);
    EXPECT_EQ(w.steps, 2) << "ended sequences never resume";

    w.startSequence(&Waiter::WaitOnce);
    // The object goes at the end of the next frame, so w must not be read after that and no check
    // follows.
    w.object().destroy();
    f.engine.runFrames(120, 1.0 / 60);  // would touch a freed component if it resumed
}

TEST_F(SequenceTest, DisablingTheComponentAloneLetsItsSequencesRun) {
    Waiter& w = openWaiter();
    w.startSequence(&Waiter::WaitOnce);
    w.setEnabled(false);
    // 70 frames are about 1.17 s, enough for the 1 s wait to end.
    f.engine.runFrames(70, 1.0 / 60);
    EXPECT_EQ(w.steps, 2);
}

TEST_F(SequenceTest, ASequenceThatHidesItsOwnObjectFinishesItsStepThenEnds) {
    class SelfHider : public engine::Component {
    public:
        int after = 0;
        engine::TimedSequence Run() {
            object().hide();
            ++after;  // the rest of the step still runs
            co_await engine::nextFrame();
            ++after;
        }
    };
    static bool registered =
        engine::TypeRegistry::global().add<SelfHider>("TestSelfHider", nullptr);
    (void)registered;
    auto& s =
        f.open("SelfHide", [](engine::Scene& s) { s.createObject("h").addComponent<SelfHider>(); });
    auto& h = s.findPath("h")->get<SelfHider>();
    // The sequence is passed directly with a name to run under, so it needs no registration on the
    // type.
    h.startSequence(h.Run(), "Run");
    EXPECT_EQ(h.after, 1);
    // Already ended when the starting call returns, without waiting for a frame.
    EXPECT_TRUE(h.runningSequences().empty());
    f.engine.runFrames(3, 0.016);
    EXPECT_EQ(h.after, 1);
}

TEST_F(SequenceTest, SequencesInterleaveOnlyAtTheirWaits) {
    class Interleaver : public engine::Component {
    public:
        std::string trace;
        engine::TimedSequence Run(char tag, double wait) {
            trace += tag;
            co_await engine::seconds(wait);
            // Turns the tag into lower case, so a capital marks the step before the wait and a
            // small letter the step after it: 'B' gives 'b'.
            trace += static_cast<char>(tag - 'A' + 'a');
        }
    };
    static bool registered =
        engine::TypeRegistry::global().add<Interleaver>("TestInterleaver", nullptr);
    (void)registered;
    auto& s =
        f.open("Inter", [](engine::Scene& s) { s.createObject("i").addComponent<Interleaver>(); });
    auto& c = s.findPath("i")->get<Interleaver>();
    c.startSequence(c.Run('A', 0.5), "A");
    c.startSequence(c.Run('B', 0.2), "B");
    c.startSequence(c.Run('C', 0.5), "C");
    f.engine.runFrames(60, 1.0 / 60);
    // The capitals come from the three starting calls. B resumes first at 0.2 s, then A and C at
    // 0.5 s in the order they were started.
    EXPECT_EQ(c.trace, "ABCbac") << "due together, they resume in the order they waited";
}

TEST_F(SequenceTest, UnknownSequenceNameIsAClearError) {
    Waiter& w = openWaiter();
    try {
        w.startSequence("NoSuch");
        FAIL() << "expected an error";
    } catch (const engine::Error& e) {
        // The message names the component type, the object and the missing name, and the whole
        // text is compared.
        EXPECT_STREQ(e.what(), "component Waiter on 'w' has no sequence named 'NoSuch'");
    }
}

TEST_F(SequenceTest, AnErrorInsideAStepReachesTheCallerAndEndsTheSequence) {
    class Thrower : public engine::Component {
    public:
        engine::TimedSequence Run() {
            // Waiting first moves the error out of the starting call and into a frame.
            co_await engine::nextFrame();
            // The object has no children, so asking for child 3 throws.
            object().child(3);
        }
    };
    static bool registered = engine::TypeRegistry::global().add<Thrower>("TestThrower", nullptr);
    (void)registered;
    auto& s =
        f.open("Throw", [](engine::Scene& s) { s.createObject("t").addComponent<Thrower>(); });
    auto& t = s.findPath("t")->get<Thrower>();
    t.startSequence(t.Run(), "Run");
    // The error passes through the frame to whoever called it, and the failed sequence is off the
    // running list afterwards.
    EXPECT_THROW(f.engine.frame(0.016), engine::Error);
    EXPECT_TRUE(t.runningSequences().empty());
}

TEST_F(SequenceTest, AStepThatThrowsLeavesTheOthersDueWithItRunning) {
    class Pair : public engine::Component {
    public:
        int steps = 0;
        engine::TimedSequence Fails() {
            co_await engine::nextFrame();
            throw engine::Error("broken step");
        }
        engine::TimedSequence Counts() {
            co_await engine::nextFrame();
            ++steps;
            co_await engine::nextFrame();
            ++steps;
        }
    };
    static bool registered = engine::TypeRegistry::global().add<Pair>("TestPair", nullptr);
    (void)registered;
    auto& s = f.open("Pair", [](engine::Scene& s) { s.createObject("p").addComponent<Pair>(); });
    auto& p = s.findPath("p")->get<Pair>();
    // Started first, so it is also resumed first and throws while Counts is still due in the same
    // frame.
    p.startSequence(p.Fails(), "Fails");
    p.startSequence(p.Counts(), "Counts");
    EXPECT_THROW(f.engine.frame(0.016), engine::Error);
    // Counts took its step within the frame that threw, so the error did not cut the round short.
    EXPECT_EQ(p.steps, 1);
    // The next frame works normally, which shows that the error left the scheduler usable.
    f.engine.frame(0.016);
    EXPECT_EQ(p.steps, 2);
}

TEST_F(SequenceTest, AHiddenObjectStartsNoSequence) {
    Waiter& w = openWaiter();
    w.object().hide();
    w.startSequence(&Waiter::WaitOnce);
    // Not even the first step runs, although on a visible object it would run inside the starting
    // call.
    EXPECT_EQ(w.steps, 0);
    EXPECT_TRUE(w.runningSequences().empty());
}

}  // namespace
