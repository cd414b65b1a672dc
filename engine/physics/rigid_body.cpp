/*
 * Passes a body's velocities to and from Bullet while it has a record, and keeps its chosen centre
 * of mass. A disabled body, or a second one on the same object, has no record.
 */
#include "engine/physics/rigid_body.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using physics_detail::fromBt;
using physics_detail::toBt;

void RigidBody::onEnable() {
    record_ = PhysicsWorld::of(scene()).addBody(*this);
}

void RigidBody::onDisable() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->removeBody(record_);
    record_ = nullptr;
}

Vec3 RigidBody::velocity() const {
    if (!record_ || isKinematic) return {};
    return fromBt(record_->body->getLinearVelocity());
}

// Without a record, or on a kinematic body, the value is dropped and not kept for later.
void RigidBody::setVelocity(Vec3 v) {
    if (!record_ || isKinematic) return;
    record_->body->setLinearVelocity(toBt(v));
}

Vec3 RigidBody::angularVelocity() const {
    if (!record_ || isKinematic) return {};
    return fromBt(record_->body->getAngularVelocity());
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (!record_ || isKinematic) return;
    record_->body->setAngularVelocity(toBt(w));
}

// A centre set by script wins, even without a record; otherwise it is the record's automatic one,
// or zero when there is none.
Vec3 RigidBody::centerOfMass() const {
    if (customCenterSet_) return customCenter_;
    return record_ ? record_->autoCom : Vec3{};
}

Vec3 RigidBody::worldCenterOfMass() const {
    // The object's scale is not applied: a centre of (0, 1, 0) on an unrotated object scaled by 2
    // is still 1 above its position.
    return object().position() + object().rotation().rotate(centerOfMass());
}

void RigidBody::setCenterOfMass(Vec3 local) {
    customCenter_ = local;
    customCenterSet_ = true;
    // The next fixedStep rebuilds the shape of a body marked here.
    if (record_) record_->shapeDirty = true;
}

void RigidBody::resetCenterOfMass() {
    customCenterSet_ = false;
    if (record_) record_->shapeDirty = true;
}

}  // namespace engine

TC_COMPONENT(engine::RigidBody, "RigidBody") {
    type.order(-200)
        .field("mass", &engine::RigidBody::mass)
        .field("drag", &engine::RigidBody::drag)
        .field("angularDrag", &engine::RigidBody::angularDrag)
        .field("isKinematic", &engine::RigidBody::isKinematic)
        .field("useGravity", &engine::RigidBody::useGravity);
}
