// Rigid bodies: the fields scripts change, scripted moves, and the poses that come back.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

namespace {

// Our drag divides the speed by (1 + drag x dt) each step; Bullet multiplies it by
// (1 - damping)^dt. This is the damping that does the same at the fixed step.
btScalar bulletDamping(float drag, float dt) {
    if (!(drag > 0) || !(dt > 0)) return 0;
    const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

constexpr float kLightest = 0.001f;

}  // namespace

void PhysicsWorld::Impl::updateMassProps(BodyRecord& b) {
    btRigidBody& body = *b.body;
    if (b.appliedKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Bullet marks a massless body static; ours is kinematic, which Bullet moves along.
        body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                               ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        const btScalar mass = std::max(b.appliedMass, kLightest);
        btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a metre cube, for a body of no boxes
        if (!b.solids.empty()) b.shape->calculateLocalInertia(mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
}

void PhysicsWorld::Impl::readdBody(BodyRecord& b) {
    if (b.inWorld) world.removeRigidBody(b.body.get());
    const bool kinematic = b.appliedKinematic;
    world.addRigidBody(b.body.get(), kinematic ? kGroupKinematic : kGroupDynamic,
                       kinematic ? kMaskKinematic : kMaskDynamic);
    // Bodies never sleep: a sleeping body would miss a script's push and its wheels' rays.
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.body->setGravity(b.appliedGravity && !kinematic ? gravity : btVector3(0, 0, 0));
    b.inWorld = true;
    if (b.vehicle && b.vehicleInWorld == kinematic) {
        // A kinematic chassis has no mass for the wheels to carry.
        if (kinematic)
            world.removeAction(b.vehicle.get());
        else
            world.addAction(b.vehicle.get());
        b.vehicleInWorld = !kinematic;
    }
}

void PhysicsWorld::Impl::applyFields(BodyRecord& b, float dt) {
    const RigidBody& rb = *b.component;
    btRigidBody& body = *b.body;
    if (rb.isKinematic != b.appliedKinematic) {
        b.appliedKinematic = rb.isKinematic;
        if (rb.isKinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        updateMassProps(b);
        readdBody(b);
    }
    if (rb.mass != b.appliedMass) {
        b.appliedMass = rb.mass;
        updateMassProps(b);
    }
    if (rb.drag != b.appliedDrag || rb.angularDrag != b.appliedAngularDrag || dt != b.appliedDt) {
        b.appliedDrag = rb.drag;
        b.appliedAngularDrag = rb.angularDrag;
        b.appliedDt = dt;
        body.setDamping(bulletDamping(rb.drag, dt), bulletDamping(rb.angularDrag, dt));
    }
    if (rb.useGravity != b.appliedGravity) {
        b.appliedGravity = rb.useGravity;
        if (rb.useGravity)
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        else
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(rb.useGravity && !b.appliedKinematic ? gravity : btVector3(0, 0, 0));
    }
}

// Fields first, then scripted moves: a script that makes a body kinematic and puts it
// somewhere in the same frame finds it standing there.
void PhysicsWorld::Impl::syncBodies(float dt) {
    for (const auto& owned : bodies) {
        BodyRecord& b = *owned;
        if (!b.inWorld) continue;
        applyFields(b, dt);
        const SceneObject& o = b.component->object();
        const std::uint64_t h = digestUpTo(o, nullptr).hash;
        if (h == b.hash) continue;
        b.hash = h;
        b.objectFrame = objectPose(o);
        const btTransform centre =
            b.objectFrame * btTransform(btQuaternion::getIdentity(), toBt(b.com));
        if (b.appliedKinematic) {
            // Placed, not swept: a kinematic body that a script moves keeps zero velocity.
            b.body->setWorldTransform(centre);
            b.body->setInterpolationWorldTransform(centre);
        } else {
            b.body->setCenterOfMassTransform(centre);  // keeps its velocity
        }
    }
}

void PhysicsWorld::Impl::readBack() {
    for (const auto& owned : bodies) {
        BodyRecord& b = *owned;
        if (!b.inWorld || b.appliedKinematic) continue;
        b.objectFrame =
            b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -toBt(b.com));
        SceneObject& o = b.component->object();
        o.setPose(fromBt(b.objectFrame.getOrigin()), fromBt(b.objectFrame.getRotation()));
        b.hash = digestUpTo(o, nullptr).hash;
    }
    for (ColliderRecord* c : movers)
        c->world = makeBox(c->owner->objectFrame * c->inObject, c->half);
}

}  // namespace engine
