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

private:
    void castWheelRay(btWheelInfo& wheel, btRigidBody& ground);

    btVehicleRaycaster& rays_;
};

}  // namespace engine::physics_detail
