// The vehicle camera: a smooth follow behind and above the vehicle.

#include <gtest/gtest.h>

#include "engine/vehicle/vehicle_camera.hpp"
#include "tests/engine/physics/proving_ground.hpp"

using namespace physicstest;
using engine::Vec3;

namespace {

void withCamera(engine::Scene& s) {
    buildProvingGround(s);
    engine::SceneObject& cam = s.createObject("VehicleCam");
    cam.setPosition({30, 20, -40});
    auto& camera = cam.addComponent<engine::VehicleCamera>();
    camera.followedVehicle = &s.findPath("Truck")->get<engine::VehicleController>();
}

engine::VehicleCamera& camera(const ProvingGround& g) {
    return g.object("VehicleCam").get<engine::VehicleCamera>();
}

Vec3 followPoint(const ProvingGround& g) {
    const engine::VehicleCamera& c = camera(g);
    Vec3 heading = g.truck().rotation().rotate({0, 0, 1});
    heading.y = 0;
    return g.truck().position() - heading.normalized() * c.followDistance +
           Vec3{0, c.followHeight, 0};
}

}  // namespace

TEST(VehicleCamera, GlidesBehindAndAboveTheVehicleAndLooksAtIt) {
    ProvingGround g(withCamera);
    engine::SceneObject& cam = g.object("VehicleCam");
    g.run(0.02f);
    const Vec3 start{30, 20, -40};
    // One frame covers followRate x dt of the way, no more.
    const float share = camera(g).followRate * 0.02f;
    EXPECT_NEAR(distance(cam.position(), start), distance(start, followPoint(g)) * share, 0.05f);

    g.run(4);
    EXPECT_LT(distance(cam.position(), followPoint(g)), 0.05f);
    const Vec3 toTruck = (g.truck().position() + Vec3{0, camera(g).lookHeight, 0}) - cam.position();
    EXPECT_GT(dot(cam.rotation().rotate({0, 0, 1}), toTruck.normalized()), 0.999f);

    // New height and distance (as the camera smoothing sets them) are followed too.
    camera(g).followHeight = 1;
    camera(g).followDistance = 3;
    g.run(4);
    EXPECT_LT(distance(cam.position(), followPoint(g)), 0.05f);
}

TEST(VehicleCamera, FollowsTheTruckAsItDrivesAway) {
    ProvingGround g(withCamera);
    g.settle();
    camera(g).snapToVehicle();
    g.drive(1, 0, 5);
    EXPECT_LT(distance(g.object("VehicleCam").position(), followPoint(g)), 3);
    EXPECT_GT(g.object("VehicleCam").position().z, 5);
}

TEST(VehicleCamera, WithNoVehicleOrAGoneOneItStaysWhereItIs) {
    ProvingGround g(withCamera);
    engine::SceneObject& cam = g.object("VehicleCam");
    camera(g).followedVehicle = nullptr;
    g.run(1);
    EXPECT_EQ(cam.position(), (Vec3{30, 20, -40}));

    camera(g).followedVehicle = &g.controller();
    g.run(0.02f);
    g.truck().destroy();
    g.run(0.04f);
    const Vec3 stopped = cam.position();
    g.run(1);
    EXPECT_EQ(cam.position(), stopped);
    EXPECT_EQ(camera(g).followedVehicle, nullptr);
}
