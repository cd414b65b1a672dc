// The engine's vehicle step against Bullet's own: the same car, driven the same way over the
// same ground in two bare Bullet worlds, ends in the same bits, and so do its wheels' frames
// after each step.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/physics/wheel_vehicle.hpp"

namespace {

// One self-contained simulation. The members are declared in the order they need each other, as
// the dispatcher and the world take pointers to earlier ones when they are built.
struct World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(50, 1, 50)};
    btRigidBody ground{0, nullptr, &groundShape};
    btBoxShape chassisShape{btVector3(1, 0.5f, 2)};
    std::unique_ptr<btRigidBody> chassis;
    btDefaultVehicleRaycaster rays{&world};
    std::unique_ptr<btRaycastVehicle> vehicle;

    // Both worlds are built by this one function, so the vehicle class is their only difference.
    // Vehicle must derive from btRaycastVehicle, the type it is kept as.
    template <class Vehicle>
    static std::unique_ptr<World> with() {
        // The members point at one another, so the World is built on the heap and stays at one
        // address while its owner is handed around.
        auto w = std::make_unique<World>();
        w->world.setGravity(btVector3(0, -9.81f, 0));
        // Box shapes take half extents: a ground 1 m in half height, centred at y = -1, has its
        // top at y = 0.
        w->ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
        w->world.addRigidBody(&w->ground);
        btVector3 inertia;
        w->chassisShape.calculateLocalInertia(1200, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1200, nullptr, &w->chassisShape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(0, 1.2f, 0));
        w->chassis = std::make_unique<btRigidBody>(info);
        // A body at rest would otherwise fall asleep and stop taking part in the steps.
        w->chassis->setActivationState(DISABLE_DEACTIVATION);
        w->world.addRigidBody(w->chassis.get());
        const btRaycastVehicle::btVehicleTuning tuning;
        w->vehicle = std::make_unique<Vehicle>(tuning, w->chassis.get(), &w->rays);
        w->vehicle->setCoordinateSystem(0, 1, 2);
        // Wheels are numbered by x, then z, so 1 and 3 are the steered front pair. Their mounts
        // start at 1.2 - 0.3 = 0.9 m and reach 0.4 + 0.45 = 0.85 m down, so the car begins 5 cm
        // clear of the ground and the landing is compared too.
        for (float x : {-0.9f, 0.9f})
            for (float z : {-1.5f, 1.5f})
                w->vehicle->addWheel(btVector3(x, -0.3f, z), btVector3(0, -1, 0),
                                     btVector3(-1, 0, 0), 0.4f, 0.45f, tuning, z > 0);
        w->world.addAction(w->vehicle.get());
        return w;
    }

    // Throttle, then a turn, then the brakes: every branch of the step has its turn.
    void drive(int step) {
        // The phases overlap: steps 100 to 149 steer under power, 150 to 249 coast through the
        // turn, and from 250 on the car brakes while still steering.
        for (int i = 0; i < vehicle->getNumWheels(); ++i) {
            btWheelInfo& wheel = vehicle->getWheelInfo(i);
            wheel.m_engineForce = step < 150 ? 2000.0f : 0.0f;
            wheel.m_brake = step >= 250 ? 30.0f : 0.0f;
            wheel.m_steering = wheel.m_bIsFrontWheel && step >= 100 ? 0.3f : 0.0f;
        }
        // With no substeps allowed, Bullet takes exactly one step of 0.02 s per call, with no
        // leftover time carried over or interpolated.
        world.stepSimulation(0.02f, 0, 0.02f);
    }
};

// Comparing with == would take 0.0 and -0.0 as equal, and a NaN as different from itself; the raw
// bits do neither. The copy assumes a 32-bit btScalar.
std::uint32_t bitsOf(btScalar f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

bool sameBits(const btTransform& a, const btTransform& b) {
    // The 16 matrix values leave out the unused fourth component of Bullet's vectors, which may
    // differ without meaning anything.
    btScalar x[16], y[16];
    a.getOpenGLMatrix(x);
    b.getOpenGLMatrix(y);
    for (int i = 0; i < 16; ++i)
        if (bitsOf(x[i]) != bitsOf(y[i])) return false;
    return true;
}

TEST(WheelVehicle, DrivesToTheSameBitsAsBulletsOwnStep) {
    auto bullets = World::with<btRaycastVehicle>();
    auto ours = World::with<engine::physics_detail::WheelVehicle>();
    for (int step = 0; step < 400; ++step) {
        bullets->drive(step);
        ours->drive(step);
        // Each step starts from the last one's result, so the test stops at the first difference,
        // where the cause is, instead of reporting all that follows from it.
        ASSERT_TRUE(
            sameBits(bullets->chassis->getWorldTransform(), ours->chassis->getWorldTransform()))
            << "step " << step;
        for (int i = 0; i < 4; ++i) {
            // These are references, so the wheel frames compared at the end of the loop are the
            // ones refreshed just before.
            const btWheelInfo& a = bullets->vehicle->getWheelInfo(i);
            const btWheelInfo& b = ours->vehicle->getWheelInfo(i);
            ASSERT_EQ(bitsOf(a.m_rotation), bitsOf(b.m_rotation))
                << "step " << step << ", wheel " << i;
            ASSERT_EQ(bitsOf(a.m_raycastInfo.m_suspensionLength),
                      bitsOf(b.m_raycastInfo.m_suspensionLength));
            ASSERT_EQ(a.m_raycastInfo.m_isInContact, b.m_raycastInfo.m_isInContact);
            // The frame a wheel's mesh reads after the step.
            bullets->vehicle->updateWheelTransform(i, false);
            static_cast<engine::physics_detail::WheelVehicle&>(*ours->vehicle)
                .updateFrameAfterStep(i);
            ASSERT_TRUE(sameBits(a.m_worldTransform, b.m_worldTransform))
                << "step " << step << ", wheel " << i;
        }
    }
    // The car did go somewhere, and turned.
    EXPECT_GT(ours->chassis->getWorldTransform().getOrigin().length(), 5.0f);
}

}  // namespace
