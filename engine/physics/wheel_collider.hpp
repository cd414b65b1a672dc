#pragma once
// One wheel of a rigid body (the nearest body at or above its object): a ray from its mount
// down to the ground, a spring that carries the body, and a tyre that drives, brakes and
// steers. The wheel's object marks where the suspension is mounted; the wheel hangs below it
// by up to `suspensionDistance`.
//
// Wheels are not colliders for trigger contacts: the body's boxes are.

#include "engine/core/component.hpp"
#include "engine/math/quat.hpp"

namespace engine {

namespace physics_detail {
struct WheelRecord;
}

class WheelCollider : public Component {
public:
    // --- set by designers ----------------------------------------------------------------
    float radius = 0.5f;              // metres
    float suspensionDistance = 0.3f;  // metres the wheel hangs below its mount at most
    float suspensionStiffness = 40;   // spring force per kilogram of body per metre
    float suspensionDamping = 4;      // damper force per kilogram of body per metre/second
    float friction = 2;               // tyre grip: the most it pushes, per unit of load
    Vec3 center{};                    // mount offset, in the object's local frame

    // --- driven by scripts (a vehicle controller), read at every physics step ------------
    float motorTorque = 0;  // newton metres; positive drives forward
    float brakeTorque = 0;  // newton metres; ignored while motorTorque is not zero
    float steerAngle = 0;   // degrees about the body's up axis; positive turns right

    // --- reported after every physics step -----------------------------------------------
    // The wheel's centre and orientation in the world, with suspension travel, steering and
    // spin. A wheel that belongs to no body reports its mount.
    Vec3 worldPosition() const;
    Quat worldRotation() const;
    bool isGrounded() const;
    float rpm() const;  // signed; positive rolling forward

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    physics_detail::WheelRecord* record_ = nullptr;
};

}  // namespace engine
