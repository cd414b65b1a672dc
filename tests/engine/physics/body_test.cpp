// Rigid bodies: kinematic bodies, drag, scripted moves, velocity, mass and centre of mass.

#include <gtest/gtest.h>

#include "proving_ground.hpp"

using namespace physicstest;
using engine::Vec3;

namespace {

// Up to speed on the road, then the throttle let go.
void cruise(ProvingGround& g, float kmh) {
    g.settle();
    g.controller().setThrottle(1);
    for (int i = 0; i < 1000 && g.controller().speedKmh() < kmh; ++i) g.engine->frame(0.02);
    g.controller().setThrottle(0);
}

// A lone box body in a world without gravity.
void floatingBox(engine::Scene& s) {
    engine::SceneObject& o = s.createObject("Box");
    o.setPosition({0, 10, 0});
    auto& body = o.addComponent<engine::RigidBody>();
    body.mass = 10;
    body.useGravity = false;
    body.angularDrag = 0;
    o.addComponent<engine::BoxCollider>().setSize({1, 1, 1});
    auto& side = o.addComponent<engine::BoxCollider>();
    side.setSize({1, 1, 3});  // three times the volume, centred 2 m to the right
    side.setCenter({2, 0, 0});
}

}  // namespace

TEST(RigidBodies, AKinematicTruckStandsStillUnderFullThrottle) {
    ProvingGround g;
    g.settle();
    g.truckBody().isKinematic = true;
    g.run(0.02f);
    const Vec3 where = g.truck().position();
    const engine::Quat turned = g.truck().rotation();
    g.drive(1, 1, 2);
    EXPECT_EQ(g.truck().position(), where);
    EXPECT_EQ(g.truck().rotation(), turned);
    EXPECT_EQ(g.truckBody().velocity(), Vec3{});
    EXPECT_EQ(g.controller().speedKmh(), 0);

    // Released, it drives again.
    g.truckBody().isKinematic = false;
    g.drive(1, 0, 2);
    EXPECT_GT(g.truck().position().z, where.z + 2);
}

TEST(RigidBodies, DragOfTenBrakesTheTruckAndTheDrivingDragDoesNot) {
    struct Case {
        float drag;
        // Share of the speed left after one second; a stopped truck may settle back a hair.
        float keptAtLeast, keptAtMost;
    };
    for (const Case c : {Case{0.01f, 0.9f, 1.0f}, Case{10, -0.01f, 0.05f}}) {
        SCOPED_TRACE(c.drag);
        ProvingGround g;
        cruise(g, 40);
        const float before = g.controller().speedKmh();
        ASSERT_GT(before, 39);
        g.truckBody().drag = c.drag;
        g.run(1);
        const float kept = g.controller().speedKmh() / before;
        EXPECT_GE(kept, c.keptAtLeast);
        EXPECT_LE(kept, c.keptAtMost);
    }
}

TEST(RigidBodies, AScriptThatMovesABodyMovesItWithItsSpeed) {
    ProvingGround g;
    cruise(g, 30);
    const float speed = g.controller().forwardSpeed();
    g.truck().setPose({5, 0, 200}, engine::Quat::euler({0, 90, 0}));  // now heading +X
    g.run(0.02f);
    const Vec3 p = g.truck().position();
    EXPECT_NEAR(p.z, 200 + speed * 0.02f, 0.05f);
    EXPECT_NEAR(p.x, 5, 0.1f) << "the body carries on along the world direction it had";
    EXPECT_NEAR(g.truckBody().velocity().z, speed, 0.5f);

    g.truckBody().setVelocity({});
    g.truckBody().setAngularVelocity({});
    g.run(0.02f);
    EXPECT_LT(g.truckBody().velocity().length(), 0.5f);
}

TEST(RigidBodies, ALighterTruckPullsAwayFaster) {
    float reached[2] = {};
    const float masses[2] = {2500, 4500};
    for (int i = 0; i < 2; ++i) {
        ProvingGround g;
        g.truckBody().mass = masses[i];  // as a speed volume changes it during a level
        g.settle();
        g.drive(1, 0, 3);
        reached[i] = g.controller().speedKmh();
    }
    EXPECT_GT(reached[0], reached[1] * 1.4f);
}

TEST(RigidBodies, TheCentreOfMassIsTheBoxesCentreUnlessAScriptSetsIt) {
    ProvingGround g(floatingBox);
    engine::SceneObject& box = g.object("Box");
    auto& body = box.get<engine::RigidBody>();
    g.run(0.02f);
    EXPECT_NEAR(body.centerOfMass().x, 1.5f, 1e-4f) << "volumes 1 and 3, centres 0 and 2";
    EXPECT_FALSE(body.hasCustomCenterOfMass());

    body.setCenterOfMass({-1, 0, 0});
    g.run(0.02f);
    EXPECT_EQ(body.centerOfMass(), (Vec3{-1, 0, 0}));
    EXPECT_NEAR(box.position().y, 10, 1e-4f) << "moving the centre does not move the object";

    // A spin turns the body about its centre of mass, which stays where it is.
    const Vec3 centre = body.worldCenterOfMass();
    body.setAngularVelocity({0, 2, 0});
    g.run(1);
    EXPECT_NEAR(distance(body.worldCenterOfMass(), centre), 0, 1e-3f);
    EXPECT_NEAR(distance(box.position(), centre), 1, 1e-3f);
    EXPECT_GT(distance(box.position(), Vec3{0, 10, 0}), 1) << "the origin went round the centre";

    body.resetCenterOfMass();
    g.run(0.02f);
    EXPECT_NEAR(body.centerOfMass().x, 1.5f, 1e-4f);
}

// A load picked up by a fork: a box made a child of a body joins that body's shape, rides
// with it, and stands alone again once it is put down elsewhere.
TEST(RigidBodies, ABoxPutUnderABodyBelongsToItUntilTakenAway) {
    ProvingGround g;
    engine::SceneObject& load = g.scene().createObject("Load");
    load.setPosition({8, 0.5f, 0});
    load.addComponent<engine::BoxCollider>().setSize({1, 1, 1});
    g.settle();
    auto& box = load.get<engine::BoxCollider>();
    EXPECT_EQ(box.attachedBody(), nullptr);

    load.setParent(&g.truck());
    load.setLocalPosition({0, 3, -1});  // on the truck's back
    g.run(0.02f);
    EXPECT_EQ(box.attachedBody(), &g.truckBody());
    g.drive(1, 0, 2);
    EXPECT_NEAR(load.position().z, g.truck().position().z - 1, 0.1f);

    load.setParent(nullptr);
    load.setPosition({8, 0.5f, 0});
    g.run(0.02f);
    EXPECT_EQ(box.attachedBody(), nullptr);
}
