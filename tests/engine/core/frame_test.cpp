// The order of hooks within a frame, across types, and the frame's handling of time.

#include <gtest/gtest.h>

#include "fixtures.hpp"

using namespace coretest;

// Checks the order in which the engine calls component hooks within a frame, how scaled time
// decides the number of fixed steps, and when hiding, destroying and delayed calls take effect.
// The recorders append to one shared journal. A test opens a scene through the fixture, clears the
// journal where setup would get in the way, steps frames and compares what was written. The
// registrations at the top also serve the scene and sequence tests, which use these components
// without registering them.
TC_COMPONENT(Recorder, "Recorder") {}
// Puts this type ahead of the plain Recorder, which sets no order of its own.
TC_COMPONENT(EarlyRecorder, "EarlyRecorder") {
    type.order(-10);
}
// The strings are looked up at run time by invoke and startSequence, so renaming one breaks the
// callers without a build error.
TC_COMPONENT(Waiter, "Waiter") {
    type.field("waitSeconds", &Waiter::waitSeconds)
        .op("Ping", &Waiter::Ping)
        .sequence("WaitOnce", &Waiter::WaitOnce)
        .sequence("FrameTwice", &Waiter::FrameTwice);
}
// The scene tests read "target" by name and expect a copied Linker to carry these four values.
TC_COMPONENT(Linker, "Linker") {
    type.field("target", &Linker::target)
        .field("waiter", &Linker::waiter)
        .field("list", &Linker::list)
        .field("number", &Linker::number);
}

namespace {

class FrameTest : public ::testing::Test {
protected:
    // The journal is a function static that outlives a test, so lines from the previous one would
    // still be in it.
    void SetUp() override { journal().clear(); }
    SceneFixture f;
};

TEST_F(FrameTest, HooksRunInFrameOrderAndLowerExecutionOrderFirst) {
    f.open("Order", [](engine::Scene& s) {
        // Created first but ordered later: the type's order wins over creation order.
        s.createObject("late").addComponent<Recorder>().label = "Late";
        s.createObject("early").addComponent<EarlyRecorder>().label = "Early";
    });
    // Awake and enable run as a pair for one component before the next one gets its turn. Start is
    // absent because it waits for the first frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Early.awake", "Early.enable", "Late.awake",
                                                   "Late.enable"}));
    journal().clear();
    // 0.02 s is one physics step, so the fixed hooks appear exactly once. A phase finishes for
    // both components before the next phase begins.
    f.engine.frame(0.02);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"Early.start", "Late.start", "Early.fixed", "Late.fixed",
                                        "Early.update", "Late.update", "Early.late", "Late.late"}));
}

TEST_F(FrameTest, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        double frame;
        int frames;
        int fixedSteps;
    };
    // Steps follow scale * frame * frames / 0.02. At scale 4, ten frames of 0.01 s make 0.4 s of
    // game time, hence 20 steps; at scale 1 they make 0.1 s, hence 5.
    for (const Case c : {Case{1, 0.02, 10, 10}, Case{1, 0.01, 10, 5}, Case{4, 0.01, 10, 20},
                         Case{0, 0.02, 10, 0}}) {
        // A new engine starts its clocks at zero, so no time carries over from the case before.
        SceneFixture g;
        journal().clear();
        g.open("Fixed", [](engine::Scene& s) { s.createObject("r").addComponent<Recorder>(); });
        g.engine.time().timeScale = c.scale;
        g.engine.runFrames(c.frames, c.frame);
        const auto fixed = std::count(journal().begin(), journal().end(), "Recorder.fixed");
        EXPECT_EQ(fixed, c.fixedSteps) << "scale " << c.scale << ", frame " << c.frame;
        EXPECT_NEAR(g.engine.time().time, c.scale * c.frame * c.frames, 1e-9);
        EXPECT_NEAR(g.engine.time().unscaledTime, c.frame * c.frames, 1e-9);
    }
}

TEST_F(FrameTest, HiddenObjectStopsUpdatingAndDisablesOnce) {
    auto& s =
        f.open("Hide", [](engine::Scene& s) { s.createObject("r").addComponent<Recorder>(); });
    // Gets the start hook out of the way, so that the journal below holds only what hiding causes.
    f.engine.frame(0.016);
    journal().clear();
    engine::SceneObject& o = *s.findPath("r");
    o.hide();
    o.hide();
    f.engine.frame(0.016);
    EXPECT_EQ(journal(), std::vector<std::string>{"Recorder.disable"});
    journal().clear();
    o.show();
    EXPECT_EQ(journal(), std::vector<std::string>{"Recorder.enable"});  // awake only once
}

TEST_F(FrameTest, StartWaitsForEnableAndObjectShownInStartStartsInTheSamePass) {
    class Shower : public Recorder {
    public:
        engine::SceneObject* truck = nullptr;
        // The base call comes first so that "Manager.start" is written before the lines that
        // showing the truck adds.
        void start() override {
            Recorder::start();
            truck->show();
        }
    };
    // The static's initializer runs once, so repeating the test in one process does not register
    // the name again.
    static bool registered = engine::TypeRegistry::global().add<Shower>("TestShower", nullptr);
    (void)registered;
    f.open("Show", [](engine::Scene& s) {
        auto& truck = s.createObject("truck");
        truck.addComponent<Recorder>().label = "Truck";
        // Hidden while the scene is being built, the truck is not awakened on load; its awake
        // comes with the first show.
        truck.hide();
        auto& shower = s.createObject("manager").addComponent<Shower>();
        shower.label = "Manager";
        shower.truck = &truck;
    });
    journal().clear();
    f.engine.frame(0.016);
    const std::vector<std::string> firstFrameStarts(journal().begin(), journal().begin() + 4);
    EXPECT_EQ(firstFrameStarts, (std::vector<std::string>{"Manager.start", "Truck.awake",
                                                          "Truck.enable", "Truck.start"}));
}

TEST_F(FrameTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    class SelfDestroyer : public Recorder {
    public:
        void update() override {
            Recorder::update();
            object().destroy();
        }
    };
    static bool registered =
        engine::TypeRegistry::global().add<SelfDestroyer>("TestSelfDestroyer", nullptr);
    (void)registered;
    auto& s = f.open("Destroy", [](engine::Scene& s) {
        auto& d = s.createObject("doomed").addComponent<SelfDestroyer>();
        d.label = "Doomed";
        // The child is never destroyed directly: it goes with its parent, and its destroy hook is
        // the last line written.
        s.createObject("child", &d.object()).addComponent<Recorder>().label = "Child";
    });
    journal().clear();
    f.engine.frame(0.016);
    EXPECT_EQ(s.findPath("doomed"), nullptr);
    EXPECT_EQ(journal().back(), "Child.destroy");
    EXPECT_NE(std::find(journal().begin(), journal().end(), "Doomed.late"), journal().end())
        << "the late step of the frame still sees the object";
}

TEST_F(FrameTest, DelayedCallsRunOnceAfterTheirTimeAndCanBeCancelled) {
    auto& s =
        f.open("Invoke", [](engine::Scene& s) { s.createObject("w").addComponent<Waiter>(); });
    auto& w = s.findPath("w")->get<Waiter>();
    w.invoke("Ping", 0.5);
    // 24 frames of 0.02 s make 0.48 s, just short of the 0.5 s delay; two more reach 0.52 s.
    f.engine.runFrames(24, 0.02);
    EXPECT_EQ(w.pings, 0);
    f.engine.runFrames(2, 0.02);
    EXPECT_EQ(w.pings, 1);
    f.engine.runFrames(50, 0.02);
    EXPECT_EQ(w.pings, 1);

    w.invoke("Ping", 0.1);
    EXPECT_TRUE(w.isInvoking());
    w.cancelInvokes();
    f.engine.runFrames(20, 0.02);
    EXPECT_EQ(w.pings, 1);

    w.invoke("Ping", 0.1);
    w.object().hide();  // hiding ends sequences, not delayed calls
    f.engine.runFrames(20, 0.02);
    EXPECT_EQ(w.pings, 2);
    // An unknown name fails at the request, not when the delay runs out.
    EXPECT_THROW(w.invoke("NoSuchOperation", 1), engine::Error);
}

}  // namespace
