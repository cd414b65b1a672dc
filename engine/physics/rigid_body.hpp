#pragma once
// A body that Bullet moves: its object follows the body after every physics step, and a
// script that moves the object moves the body with it. Box colliders on the object and on
// its children (down to the next rigid body) make up its shape; wheel colliders there are
// its wheels.

#include "engine/core/component.hpp"
#include "engine/math/quat.hpp"

namespace engine {

namespace physics_detail {
struct BodyRecord;
}

class RigidBody : public Component {
public:
    // --- set by designers, and by scripts at run time (read at the next physics step) -------
    float mass = 1;             // kilograms; at least 0.001
    float drag = 0;             // per second: each step the speed is divided by 1 + drag x dt
    float angularDrag = 0.05f;  // the same, for spin
    bool isKinematic = false;   // stands where it is, and goes only where scripts put it
    bool useGravity = true;

    // --- state -----------------------------------------------------------------------------
    // Metres per second, of the centre of mass. A kinematic or switched-off body reads zero.
    Vec3 velocity() const;
    // Takes effect at once; a kinematic body ignores it.
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void setAngularVelocity(Vec3 w);

    // The centre of mass in the object's own frame (metres, turning with the object, not
    // scaled). Unless a script sets one, it is the centre of the body's solid boxes, weighted
    // by their volume.
    Vec3 centerOfMass() const;
    Vec3 worldCenterOfMass() const;
    void setCenterOfMass(Vec3 local);
    void resetCenterOfMass();
    bool hasCustomCenterOfMass() const { return customCenterSet_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    physics_detail::BodyRecord* record_ = nullptr;
    Vec3 customCenter_{};
    bool customCenterSet_ = false;
};

}  // namespace engine
