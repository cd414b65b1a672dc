// The on-screen pedals and steering buttons drive the current truck while they are held.

#include <gtest/gtest.h>

#include "engine/vehicle/driving_control.hpp"
#include "tests/engine/physics/proving_ground.hpp"

using namespace physicstest;

namespace {

// Builds a control on an object of its own, named after its input. The control acts on the current
// controller, so the tests let at least one frame pass before holding it.
engine::DrivingControl& addControl(ProvingGround& g, const char* input) {
    auto& c = g.scene()
                  .createObject(std::string("Control-") + input)
                  .addComponent<engine::DrivingControl>();
    c.input = input;
    return c;
}

TEST(DrivingControl, HoldingThePedalDrivesAndLettingGoStopsPulling) {
    ProvingGround g;
    g.settle();
    engine::DrivingControl& throttle = addControl(g, "throttle");
    ASSERT_TRUE(throttle.hold());
    g.run(3);
    EXPECT_GT(g.controller().speedKmh(), 5);
    throttle.release();
    // Read with no frame in between: release() clears the throttle at once.
    EXPECT_EQ(g.controller().throttle(), 0);
}

TEST(DrivingControl, EachInputReachesItsControl) {
    struct Case {
        const char* input;
        float throttle, brake, steering;
    };
    // Each row checks all three inputs, so a control that also moved a neighbour would fail. Left
    // is -1 and right is 1.
    for (const Case c : {Case{"throttle", 1, 0, 0}, Case{"brake", 0, 1, 0}, Case{"left", 0, 0, -1},
                         Case{"right", 0, 0, 1}}) {
        SCOPED_TRACE(c.input);
        ProvingGround g;
        g.run(0.02f);  // the truck's controller starts and becomes the current one
        engine::DrivingControl& control = addControl(g, c.input);
        ASSERT_TRUE(control.hold());
        EXPECT_EQ(g.controller().throttle(), c.throttle);
        EXPECT_EQ(g.controller().brake(), c.brake);
        EXPECT_EQ(g.controller().steering(), c.steering);
    }
}

TEST(DrivingControl, AHiddenLockedOrUnknownControlDoesNothingAndHidingLetsGo) {
    ProvingGround g;
    g.run(0.02f);
    engine::DrivingControl& throttle = addControl(g, "throttle");
    // Each refusal is undone before the next, so one reason stands alone each time.
    throttle.interactable = false;
    EXPECT_FALSE(throttle.hold());
    throttle.interactable = true;
    throttle.object().hide();
    EXPECT_FALSE(throttle.hold());
    throttle.object().show();
    // Visible and interactable, this one is refused for its input name alone.
    EXPECT_FALSE(addControl(g, "horn").hold());
    EXPECT_EQ(g.controller().throttle(), 0);

    // Held with no release() call after it, so the hiding itself must let go.
    ASSERT_TRUE(throttle.hold());
    ASSERT_EQ(g.controller().throttle(), 1);
    throttle.object().hide();  // the controls go away while the pedal is down
    EXPECT_FALSE(throttle.held());
    EXPECT_EQ(g.controller().throttle(), 0);
}

}  // namespace
