// The vehicle controller on the proving ground, and the package's settings.

#include <gtest/gtest.h>

#include "tests/engine/physics/proving_ground.hpp"

using namespace physicstest;

namespace {

// The proving ground with a second truck, shown only when a test shows it.
void withSpareTruck(engine::Scene& s) {
    buildProvingGround(s);
    engine::SceneObject& spare = s.createObject("Spare");
    spare.setPosition({10, 0.05f, 0});
    spare.addComponent<engine::RigidBody>().mass = 3000;
    spare.addComponent<engine::BoxCollider>().setSize({2, 1.5f, 4});
    spare.addComponent<engine::VehicleController>();
    // Hidden before the first frame, so its controller does not start until a test shows it.
    spare.hide();
}

}  // namespace

TEST(VehicleController, DrivesOnlyWhenOnWithItsEngineRunningAndFuel) {
    struct Case {
        const char* what;
        bool on, running;
        float fuel;
        bool drives;
    };
    // Each row after the first takes away one of the three conditions. canDrive() is checked
    // before driving, and the distance afterwards shows that the truck obeys it.
    for (const Case c :
         {Case{"ready", true, true, 1, true}, Case{"switched off", false, true, 1, false},
          Case{"engine stopped", true, false, 1, false}, Case{"no fuel", true, true, 0, false}}) {
        SCOPED_TRACE(c.what);
        // A new ground for each row, so no speed or position carries over.
        ProvingGround g;
        g.settle();
        engine::VehicleController& v = g.controller();
        v.setEnabled(c.on);
        v.engineRunning = c.running;
        v.fuelInput = c.fuel;
        EXPECT_EQ(v.canDrive(), c.drives);
        g.drive(1, 0, 2);
        if (c.drives)
            EXPECT_GT(g.truck().position().z, 2);
        else
            EXPECT_LT(std::fabs(g.truck().position().z), 0.05f);
    }
}

TEST(VehicleController, HoldsItsTopSpeed) {
    for (const float top : {30.0f, 60.0f}) {
        SCOPED_TRACE(top);
        ProvingGround g;
        g.controller().maxSpeed = top;
        g.settle();
        g.drive(1, 0, 25);
        // For a top speed of 30 the final speed must lie between 26.5 and 30.5, so the truck may
        // neither overshoot the limit nor settle well below it.
        EXPECT_LE(g.controller().speedKmh(), top + 0.5f);
        EXPECT_GE(g.controller().speedKmh(), top - 3.5f);
    }
}

TEST(VehicleController, TheBrakeStopsTheTruckThenBacksItUp) {
    ProvingGround g;
    g.settle();
    g.drive(1, 0, 5);
    ASSERT_GT(g.controller().speedKmh(), 20);
    g.controller().setBrake(1);
    // Starts high so that the first frames replace it. The speed changes sign on the way from
    // forward to reverse, so the smallest absolute value over 150 frames of 0.02 s, 3 s in all,
    // shows a stop that a single reading could miss.
    float slowest = 100;
    for (int i = 0; i < 150; ++i) {
        g.engine->frame(0.02);
        slowest = std::min(slowest, std::fabs(g.controller().speedKmh()));
    }
    EXPECT_LT(slowest, 2) << "it came to a stop";
    // The brake set above is still held; reverse shows as a negative speed.
    g.run(8);
    EXPECT_LT(g.controller().speedKmh(), -5) << "holding the brake at a standstill backs up";
    EXPECT_GE(g.controller().speedKmh(), -g.controller().maxReverseSpeed - 0.5f);
}

TEST(VehicleController, SwitchedOffItHoldsTheTruck) {
    ProvingGround g;
    g.settle();
    // The test does not let go of the throttle later, so it is the switching off that must stop
    // the truck.
    g.controller().setThrottle(1);
    g.run(4);
    g.controller().setEnabled(false);  // as the forklift hand-over does
    g.run(4);
    EXPECT_LT(std::fabs(g.controller().speedKmh()), 0.5f);
}

TEST(VehicleController, InputsStayInRange) {
    ProvingGround g;
    engine::VehicleController& v = g.controller();
    v.setThrottle(3);
    v.setBrake(-1);
    v.setSteering(-7);
    EXPECT_EQ(v.throttle(), 1);
    EXPECT_EQ(v.brake(), 0);
    EXPECT_EQ(v.steering(), -1);
    // Steering stood at -1, so the 0 comes from the NaN itself and is not left over.
    v.setSteering(std::nanf(""));
    EXPECT_EQ(v.steering(), 0);
}

TEST(VehiclePackage, TheCurrentControllerIsTheOneThatStartedLast) {
    ProvingGround g(withSpareTruck);
    g.run(0.02f);
    EXPECT_EQ(g.vehicles.currentController(), &g.controller());
    // The spare starts in the next frame and takes over from the truck.
    g.object("Spare").show();
    g.run(0.02f);
    auto& spare = g.object("Spare").get<engine::VehicleController>();
    EXPECT_EQ(g.vehicles.currentController(), &spare);
    g.truck().hide();
    g.truck().show();  // started once already: showing it again does not make it current
    g.run(0.02f);
    EXPECT_EQ(g.vehicles.currentController(), &spare);
    g.engine->scenes().unloadActive();
    EXPECT_EQ(g.vehicles.currentController(), nullptr) << "absent once its scene is gone";
}

TEST(VehiclePackage, EnginesRunFromTheStartOnlyWhenThePackageSaysSo) {
    for (const bool runAtStart : {true, false}) {
        SCOPED_TRACE(runAtStart);
        // Declared before the engine, so it is destroyed after the engine it was given to.
        engine::VehiclePackage vehicles;
        // Set before the scene loads, because the setting has to be in place when the truck's
        // controller starts in the first frame.
        vehicles.runEngineAtStart = runAtStart;
        engine::Engine e;
        e.provide<engine::VehiclePackage>(vehicles);
        e.scenes().registerScene("P", [](engine::Engine& en, const std::string& n) {
            auto s = std::make_unique<engine::Scene>(en, n);
            buildProvingGround(*s);
            return s;
        });
        e.scenes().loadNow("P");
        e.frame(0.02);
        EXPECT_EQ(
            e.activeScene()->findPath("Truck")->get<engine::VehicleController>().engineRunning,
            runAtStart);
    }
}

TEST(VehiclePackage, TheControlSchemeLastsForTheRunAndUnknownSchemesAreRefused) {
    ProvingGround g;
    EXPECT_EQ(g.vehicles.controlScheme(), engine::ControlScheme::TouchButtons);
    g.vehicles.setControlScheme(2);
    // Loading the scene again builds a new truck and controller, while the scheme is kept in the
    // package, outside the scene.
    g.engine->scenes().loadNow("ProvingGround");
    EXPECT_EQ(g.vehicles.controlScheme(), engine::ControlScheme::SteeringWheel);
    try {
        // A refused number throws and leaves the earlier scheme in place, as the check after the
        // catch shows.
        g.vehicles.setControlScheme(3);
        FAIL() << "scheme 3 was accepted";
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("control scheme 3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(g.vehicles.controlScheme(), engine::ControlScheme::SteeringWheel);
    EXPECT_EQ(&engine::VehiclePackage::of(*g.engine), &g.vehicles);
    // This engine was given no package, so of() throws instead of making one.
    engine::Engine bare;
    EXPECT_THROW(engine::VehiclePackage::of(bare), engine::Error);
}
