/*
 * Registers a wheel with the scene's physics world while it is enabled, and answers pose, contact
 * and speed queries from the record the world hands back.
 */
#include "engine/physics/wheel_collider.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

void WheelCollider::onEnable() {
    record_ = PhysicsWorld::of(scene()).addWheel(*this);
}

void WheelCollider::onDisable() {
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->removeWheel(record_);
    record_ = nullptr;
}

Vec3 WheelCollider::worldPosition() const {
    // The step only marks the pose stale, so it must be refreshed before geometryValid and
    // position are read.
    if (record_ && record_->poseStale) physics_detail::refreshWheelPose(*record_);
    if (record_ && record_->geometryValid) return record_->position;
    // The mount itself, scaled before it is turned: a center of (0, -0.5, 0) under a scale of 2
    // lies 1 m down the object's own Y axis.
    return object().position() + object().rotation().rotate(scale(object().lossyScale(), center));
}

Quat WheelCollider::worldRotation() const {
    if (record_ && record_->poseStale) physics_detail::refreshWheelPose(*record_);
    // The fallback carries no steering or spin.
    return record_ && record_->geometryValid ? record_->rotation : object().rotation();
}

bool WheelCollider::isGrounded() const {
    return record_ && record_->grounded;
}
float WheelCollider::rpm() const {
    return record_ ? record_->rpm : 0;
}

}  // namespace engine

TC_COMPONENT(engine::WheelCollider, "WheelCollider") {
    type.order(-200)
        .field("radius", &engine::WheelCollider::radius)
        .field("suspensionDistance", &engine::WheelCollider::suspensionDistance)
        .field("suspensionStiffness", &engine::WheelCollider::suspensionStiffness)
        .field("suspensionDamping", &engine::WheelCollider::suspensionDamping)
        .field("friction", &engine::WheelCollider::friction)
        .field("center", &engine::WheelCollider::center);
}
