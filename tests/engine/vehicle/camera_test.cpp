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

// A trailer coupled behind the truck moves the camera farther back and higher, eased in, and
// eased out again once it is let go; also by a hitch put on the truck after the camera first
// looked.
TEST(VehicleCamera, FramesTruckAndTrailerWhileATrailerIsCoupled) {
    ProvingGround g(withCamera);
    engine::VehicleCamera& c = camera(g);
    c.coupledDistance = 9;
    c.coupledHeight = 4;
    engine::SceneObject& hitch = g.object("Truck/PlayerAttachPoint");
    // Off the truck while the camera first looks for hitches, and back on before it couples:
    // the camera must look again.
    hitch.setParent(nullptr);
    g.settle();
    c.snapToVehicle();
    EXPECT_EQ(c.coupledShare(), 0);
    hitch.setParent(&g.truck());
    hitch.show();
    g.run(0.1f);
    EXPECT_GT(c.coupledShare(), 0);
    EXPECT_LT(c.coupledShare(), 0.2f) << "a glide, not a cut";
    g.run(8);
    EXPECT_GT(c.coupledShare(), 0.99f);
    const Vec3 coupledPoint = followPoint(g) + Vec3{0, c.coupledHeight, 0};
    const Vec3 cam = g.object("VehicleCam").position();
    EXPECT_NEAR(cam.y, coupledPoint.y, 0.1f);
    const Vec3 truck = g.truck().position();
    EXPECT_NEAR(distance(Vec3{cam.x, 0, cam.z}, Vec3{truck.x, 0, truck.z}),
                c.followDistance + c.coupledDistance, 0.1f);
    hitch.hide();
    g.run(8);
    EXPECT_LT(c.coupledShare(), 0.01f);
}
