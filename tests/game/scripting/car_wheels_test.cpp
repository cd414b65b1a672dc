// The wheeled objects' tires on real physics wheels, their centre of mass, and the scene
// check that every wheel has a tire.

#include "game/scripting/car_wheels.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/scene_loader.hpp"
#include "tests/engine/physics/proving_ground.hpp"

namespace {

using physicstest::ProvingGround;

// The tests put a CarWheels component on the proving ground's truck, drive or push it, and compare
// each tire object with the pose its wheel collider reports. The build functions prepare the scene
// and are handed to ProvingGround; the one for the centre of mass builds on the one for the tires.
// The last test needs no driving: it loads small JSON scenes and compares the fields the loader
// complains about.
const char* const kWheels[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

// The proving ground's truck as a wheeled object: a tire per wheel, and one tire too many.
void buildWithTires(engine::Scene& s) {
    physicstest::buildProvingGround(s);
    engine::SceneObject& truck = *s.findPath("Truck");
    auto& wheels = truck.addComponent<game::CarWheels>();
    for (const char* name : kWheels) {
        // Wheels and tires are paired by index, so both lists must be filled in the same order,
        // here in one pass.
        wheels.WheelColliders.push_back(
            &s.findPath(std::string("Truck/") + name)->get<engine::WheelCollider>());
        wheels.tireMeshes.push_back(&s.createObject(std::string("Tire") + name, &truck));
    }
    engine::SceneObject& spare = s.createObject("Spare", &truck);
    // A place no wheel occupies, so a spare that was moved to a wheel would be noticed. It is
    // checked in local coordinates because the truck itself drives off.
    spare.setLocalPosition({0, 3, -2});
    wheels.tireMeshes.push_back(&spare);
}

void buildWithCentreOfMass(engine::Scene& s) {
    buildWithTires(s);
    // get needs the component to be there already, so buildWithTires has to run first.
    auto& wheels = s.findPath("Truck")->get<game::CarWheels>();
    wheels.useCustomCenterOfMass = true;
    wheels.centerOfMassOffset = {0, 0.3f, 1.5f};
}

void expectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(CarWheels, TiresFollowTheirWheelsThroughSuspensionSteeringAndSpin) {
    ProvingGround ground(buildWithTires);
    ground.settle();
    // Driving and steering together give the wheels a pose well away from the one they started in,
    // so tires left at their starting pose would not pass.
    ground.drive(1, 0.6f, 2);
    ground.run(0.02f);
    for (const char* name : kWheels) {
        SCOPED_TRACE(name);
        const auto& wheel =
            ground.object(std::string("Truck/") + name).get<engine::WheelCollider>();
        const engine::SceneObject& tire = ground.object(std::string("Truck/Tire") + name);
        expectNear(tire.position(), wheel.worldPosition());
        EXPECT_LT(engine::angleBetween(tire.rotation(), wheel.worldRotation()), 0.1f);
    }
    // A tire beyond the number of wheels is never moved.
    expectNear(ground.object("Truck/Spare").localPosition(), {0, 3, -2});
}

// A car at a standstill keeps its tires where they were placed until it moves, is steered or
// a wheel rolls; each of those brings them to their wheels again at once.
TEST(CarWheels, StandingTiresFollowTheFirstSteerAndTheFirstPush) {
    ProvingGround ground(buildWithTires);
    ground.settle();
    ground.run(1.0f);
    // The position limit is looser than expectNear's 0.0001, because a standing car's tires are
    // held still while the wheels may still shift a little.
    const auto tiresOnWheels = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const char* name : kWheels) {
            SCOPED_TRACE(name);
            const auto& wheel =
                ground.object(std::string("Truck/") + name).get<engine::WheelCollider>();
            const engine::SceneObject& tire = ground.object(std::string("Truck/Tire") + name);
            EXPECT_LT(engine::distance(tire.position(), wheel.worldPosition()), 0.0015f);
            EXPECT_LT(engine::angleBetween(tire.rotation(), wheel.worldRotation()), 0.05f);
        }
    };
    tiresOnWheels("standing");
    ground.drive(0, 1, 0.3f);
    // Proves that the wheel really turned; otherwise tires that never moved would pass the next
    // check. fabs accepts either steering direction.
    EXPECT_GT(std::fabs(ground.object("Truck/WheelFL").get<engine::WheelCollider>().steerAngle), 5);
    tiresOnWheels("steered where it stands");
    // The push sets the body's velocity directly, without the drive. The tires are children of the
    // truck and travel with it anyway, so it is the rotation check that shows whether they roll
    // with their wheels.
    ground.truckBody().setVelocity({0, 0, 3});
    ground.run(0.1f);
    tiresOnWheels("pushed");
}

// The plain truck must be left without a custom centre at all. The other must report exactly the
// offset it was given, not that offset added to some computed centre.
TEST(CarWheels, TheCentreOfMassMovesOnlyWhenAsked) {
    ProvingGround plain(buildWithTires);
    plain.run(0.02f);
    EXPECT_FALSE(plain.truckBody().hasCustomCenterOfMass());

    ProvingGround moved(buildWithCentreOfMass);
    moved.run(0.02f);
    expectNear(moved.truckBody().centerOfMass(), {0, 0.3f, 1.5f});
}

// Lists the scene check finds wanting, by "Component.field".
std::vector<std::string> problemsOf(const char* components) {
    // The given components go on Car, whose children W1, W2, T1 and Next are there for "./"
    // references to find.
    engine::Engine engine;
    const std::string text = std::string(R"({ "objects": [ { "name": "Car", "components": [ )") +
                             components + R"( ], "children": [ { "name": "W1", "components":
        [ { "type": "WheelCollider" } ] }, { "name": "W2", "components": [ { "type": "WheelCollider" } ] },
        { "name": "T1" }, { "name": "Next" } ] } ] })";
    std::vector<std::string> found;
    // Looping over the member keeps the temporary load result alive until the loop ends.
    for (const auto& p : engine::loadScene(engine, text, "T", "t.json").problems)
        found.push_back(p.component + "." + p.field);
    return found;
}

TEST(SceneCheck, ATireListShorterThanTheWheelsAndAnEmptyChimeListAreProblems) {
    // Two wheels with one tire is a problem, one of each is not. Whole lists are compared, so an
    // extra problem fails the test as well as a missing one.
    EXPECT_EQ(problemsOf(R"({ "type": "CarWheels", "WheelColliders": ["./W1", "./W2"],
                              "tireMeshes": ["./T1"] })"),
              std::vector<std::string>{"CarWheels.tireMeshes"});
    EXPECT_EQ(problemsOf(
                  R"({ "type": "CarWheels", "WheelColliders": ["./W1"], "tireMeshes": ["./T1"] })"),
              std::vector<std::string>{});
    // Every reference here points to an existing child, which leaves the empty sounds list as the
    // one thing to report.
    EXPECT_EQ(problemsOf(R"({ "type": "CheckPoints", "BeforeParticals": "./T1",
                              "Afterparticals": "./T1", "NextCheckPoint": "./Next", "sounds": [] })"),
              std::vector<std::string>{"CheckPoints.sounds"});
}

}  // namespace
