// Trigger contacts on the proving ground: entries, stays and exits in order with the right
// tags, boxes that leave the world while they touch, and boxes on the children of a body.

#include <gtest/gtest.h>

#include <functional>

#include "proving_ground.hpp"

using namespace physicstest;
using Lines = std::vector<std::string>;

namespace {

// Switches off the box it enters, as a toll lane does, and notes the physics steps.
class SwitchOffOnEntry : public engine::Component {
public:
    std::uint64_t enteredAt = 0, exitedAt = 0;
    void onTriggerEnter(engine::Component& other) override {
        enteredAt = engine::PhysicsWorld::of(scene()).stepCount();
        other.setEnabled(false);
    }
    void onTriggerExit(engine::Component&) override {
        exitedAt = engine::PhysicsWorld::of(scene()).stepCount();
    }
};

// Notes where the truck's front was when the contact began.
class FrontAtEntry : public engine::Component {
public:
    float front = 0;
    void onTriggerEnter(engine::Component&) override { front = object().position().z + 3.5f; }
};

// The physics steps in which its object heard a stay of the first gate.
class StepLog : public engine::Component {
public:
    std::vector<std::uint64_t> stays;
    void onTriggerStay(engine::Component& other) override {
        if (other.object().tag == "Gate1")
            stays.push_back(engine::PhysicsWorld::of(scene()).stepCount());
    }
};

void withProbes(engine::Scene& s) {
    buildProvingGround(s);
    engine::SceneObject& truck = *s.findPath("Truck");
    truck.addComponent<StepLog>();
    engine::SceneObject& bumper = s.createObject("Bumper", &truck);
    bumper.tag = "Bumper";
    bumper.setLocalPosition({0, 1.0f, 3.7f});
    bumper.addComponent<engine::BoxCollider>().setSize({2.4f, 0.4f, 0.4f});
    bumper.addComponent<TriggerLog>();
    engine::SceneObject& sensor = s.createObject("Sensor", &truck);
    sensor.tag = "Sensor";
    sensor.setLocalPosition({0, 0.2f, 0});
    auto& box = sensor.addComponent<engine::BoxCollider>();
    box.setSize({1, 1, 1});  // reaches below the road's surface
    box.setTrigger(true);
    sensor.addComponent<TriggerLog>();
}

// Parks the truck, frozen, with its chassis inside Gate1.
void parkInFirstGate(ProvingGround& g) {
    g.settle();
    g.truckBody().isKinematic = true;
    g.truck().setPosition({0, 0, kGateZ[0] - 0.5f});
    g.run(0.04f);
}

}  // namespace

TC_COMPONENT(SwitchOffOnEntry, "TestSwitchOffOnEntry") {}
TC_COMPONENT(FrontAtEntry, "TestFrontAtEntry") {}
TC_COMPONENT(StepLog, "TestStepLog") {}

TEST(TriggerContacts, DrivingThroughTheGatesReportsEveryGateOnceInOrder) {
    ProvingGround g;
    auto& probe = g.truck().addComponent<FrontAtEntry>();
    g.settle();
    g.driveTo(140);

    EXPECT_EQ(g.truckLog().folded(),
              (Lines{"enter:Gate1", "stay:Gate1", "exit:Gate1", "enter:Gate2", "stay:Gate2",
                     "exit:Gate2", "enter:Gate3", "stay:Gate3", "exit:Gate3", "enter:Gate4",
                     "stay:Gate4", "exit:Gate4"}));
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE("Gate" + std::to_string(i));
        EXPECT_EQ(g.gateLog(i).folded(), (Lines{"enter:Player", "stay:Player", "exit:Player"}));
        // One stay per physics step of the contact, heard alike on both sides.
        const std::string tag = "Gate" + std::to_string(i);
        EXPECT_GT(g.truckLog().count("stay:" + tag), 5);
        EXPECT_EQ(g.truckLog().count("stay:" + tag), g.gateLog(i).count("stay:Player"));
    }
    EXPECT_TRUE(g.trailer().get<TriggerLog>().lines.empty()) << "the uncoupled trailer stayed";
    // Reactions see the world as the step left it: the truck was already in the last gate.
    EXPECT_GE(probe.front, kGateZ[3] - 1);
    EXPECT_EQ(g.scene().findSystem<engine::PhysicsWorld>()->contactCount(), 0u);
}

TEST(TriggerContacts, AContactGetsItsEntryAndFirstStayInTheStepItBegins) {
    ProvingGround g;
    g.settle();
    g.truckBody().isKinematic = true;
    g.run(0.02f);
    g.truck().setPosition({0, 0, kGateZ[0] - 0.5f});  // a kinematic body goes where it is put
    g.run(0.02f);
    EXPECT_EQ(g.truckLog().lines, (Lines{"enter:Gate1", "stay:Gate1"}));
    g.run(0.04f);
    EXPECT_EQ(g.truckLog().lines, (Lines{"enter:Gate1", "stay:Gate1", "stay:Gate1", "stay:Gate1"}));
    g.truck().setPosition({0, 0, kGateZ[0] + 10});
    g.run(0.02f);
    EXPECT_EQ(g.truckLog().lines.back(), "exit:Gate1");
    EXPECT_EQ(g.gateLog(1).lines,
              (Lines{"enter:Player", "stay:Player", "stay:Player", "stay:Player", "exit:Player"}));
}

// The choice written in engine/physics/README.md: a contact that ends because a box is
// switched off or its object hidden reports its exit, once, to whichever side can still
// hear; a box that is destroyed leaves no box to name, so nobody hears of it.
TEST(TriggerContacts, EndingAContactBySwitchingOffReportsOneExit) {
    struct Case {
        const char* what;
        std::function<void(ProvingGround&)> act;
        Lines truck, gate;
    };
    const Case cases[] = {
        {"switching the gate's box off",
         [](ProvingGround& g) { g.gate(1).get<engine::BoxCollider>().setEnabled(false); },
         {"exit:Gate1"},
         {"exit:Player"}},
        {"switching the truck's box off",
         [](ProvingGround& g) { g.truck().get<engine::BoxCollider>().setEnabled(false); },
         {"exit:Gate1"},
         {"exit:Player"}},
        {"hiding the gate", [](ProvingGround& g) { g.gate(1).hide(); }, {"exit:Gate1"}, {}},
        {"hiding the truck", [](ProvingGround& g) { g.truck().hide(); }, {}, {"exit:Player"}},
        // Destroys wait for the end of the frame: the frame's own step still has its stay.
        {"destroying the gate", [](ProvingGround& g) { g.gate(1).destroy(); }, {"stay:Gate1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProvingGround g;
        parkInFirstGate(g);
        ASSERT_EQ(g.truckLog().folded(), (Lines{"enter:Gate1", "stay:Gate1"}));
        TriggerLog& gateLog = g.gateLog(1);
        g.truckLog().lines.clear();
        gateLog.lines.clear();
        c.act(g);
        g.run(0.1f);
        EXPECT_EQ(g.truckLog().lines, c.truck);
        if (std::string(c.what) != "destroying the gate") {
            EXPECT_EQ(gateLog.lines, c.gate);
        }
    }
}

TEST(TriggerContacts, ABoxSwitchedBackOnEntersAgain) {
    ProvingGround g;
    parkInFirstGate(g);
    auto& box = g.gate(1).get<engine::BoxCollider>();
    box.setEnabled(false);
    g.run(0.04f);
    box.setEnabled(true);
    g.run(0.04f);
    EXPECT_EQ(g.truckLog().folded(),
              (Lines{"enter:Gate1", "stay:Gate1", "exit:Gate1", "enter:Gate1", "stay:Gate1"}));
}

// A toll lane switches its own box off on entry: the lane gets no stay, and the exit comes
// with the next step's events.
TEST(TriggerContacts, AReactionThatSwitchesTheVolumeOffEndsTheContactAtOnce) {
    ProvingGround g;
    auto& probe = g.truck().addComponent<SwitchOffOnEntry>();
    g.settle();
    g.driveTo(kGateZ[0] + 10);
    EXPECT_EQ(g.truckLog().lines, (Lines{"enter:Gate1", "exit:Gate1"}));
    EXPECT_EQ(g.gateLog(1).lines, (Lines{"enter:Player", "exit:Player"}));
    EXPECT_EQ(probe.exitedAt, probe.enteredAt + 1);
    EXPECT_FALSE(g.gate(1).get<engine::BoxCollider>().enabled());
}

TEST(TriggerContacts, BoxesOnChildrenOfABodyBelongToItAndTheirEventsReachIt) {
    ProvingGround g(withProbes);
    g.settle();
    engine::SceneObject& bumper = g.object("Truck/Bumper");
    EXPECT_EQ(bumper.get<engine::BoxCollider>().attachedBody(), &g.truckBody());
    EXPECT_EQ(g.gate(1).get<engine::BoxCollider>().attachedBody(), nullptr);
    g.driveTo(kGateZ[0] + 10);

    EXPECT_EQ(bumper.get<TriggerLog>().folded(),
              (Lines{"enter:Gate1", "stay:Gate1", "exit:Gate1"}));
    // Three boxes of the truck touch the gate: its own, the bumper and the sensor (two
    // triggers make a pair when one of them has a body). The gate hears each of them; the
    // truck's object hears the gate once: one entry, one stay per step, one exit.
    EXPECT_EQ(g.truckLog().count("enter:Gate1"), 1);
    EXPECT_EQ(g.truckLog().count("exit:Gate1"), 1);
    const StepLog& steps = g.truck().get<StepLog>();
    ASSERT_FALSE(steps.stays.empty());
    EXPECT_EQ(steps.stays.back() - steps.stays.front() + 1, steps.stays.size())
        << "one stay on every step from the first box in to the last box out";
    EXPECT_GE(steps.stays.size(),
              static_cast<std::size_t>(bumper.get<TriggerLog>().count("stay:Gate1")));
    EXPECT_EQ(g.gateLog(1).count("enter:Bumper"), 1);
    EXPECT_EQ(g.gateLog(1).count("enter:Player"), 1);
    EXPECT_EQ(g.gateLog(1).count("enter:Sensor"), 1);

    // A trigger on a body hears the static boxes it touches (the road); static boxes among
    // themselves never count, so the gates never hear of the road.
    const TriggerLog& sensor = g.object("Truck/Sensor").get<TriggerLog>();
    ASSERT_FALSE(sensor.lines.empty());
    EXPECT_EQ(sensor.lines.front(), "enter:Road");
    EXPECT_EQ(g.gateLog(2).lines, Lines{});
}

// Volumes are static boxes, but they follow their objects: a script that moves a volume, or
// the object it hangs from, moves it in the world.
TEST(TriggerContacts, AVolumeMovedByAScriptMeetsTheTruckWhereItNowIs) {
    for (const bool moveParent : {false, true}) {
        SCOPED_TRACE(moveParent ? "moving the parent of the gates" : "moving the gate");
        ProvingGround g;
        g.settle();
        if (moveParent)
            g.object("Gates").setPosition({0, 0, -kGateZ[0]});
        else
            g.gate(1).setPosition({0, 2, 0});
        g.run(0.04f);
        EXPECT_EQ(g.truckLog().folded(), (Lines{"enter:Gate1", "stay:Gate1"}));
        g.gate(1).setPosition({0, 2, 50});
        g.run(0.04f);
        EXPECT_EQ(g.truckLog().lines.back(), "exit:Gate1");
    }
}
