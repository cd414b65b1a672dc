#pragma once
// Bullet's raycast vehicle, stepped exactly as Bullet steps it, less the work its own step
// repeats for every wheel: the wheel's mount in the world is worked out once instead of
// twice, and the still ground every wheel stands on is fetched once. Every number it
// computes, and the order it computes them in, is Bullet's, so a vehicle moves to the same
// bits. Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine::physics_detail {

class WheelVehicle : public btRaycastVehicle {
public:
    WheelVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* rays)
        : btRaycastVehicle(tuning, chassis, rays), rays_(*rays) {}

    void updateVehicle(btScalar step) override;
    // The wheel's frame after the step, as Bullet's updateWheelTransform(index, false) works it
    // out: while the chassis stands where the step left it, the step's mount in the world is
    // taken as it is instead of being worked out again.
    void updateFrameAfterStep(int index);
    // A wheel's mount moved on the chassis, or the vehicle left the world: the next frame is
    // worked out in full.
    void forgetStep() { stepped_ = false; }

private:
    void castWheelRay(btWheelInfo& wheel, btRigidBody& ground);
    void updateFrameFromMount(btWheelInfo& wheel) const;

    btVehicleRaycaster& rays_;
    btTransform steppedChassis_;  // where the last step left the chassis
    bool stepped_ = false;
};

}  // namespace engine::physics_detail
