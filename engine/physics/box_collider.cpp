/*
 * Ties a box to its record in the scene's physics world, held from onEnable to onDisable. The
 * setters store the new value, and changed() passes it on while there is a record.
 */
#include "engine/physics/box_collider.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

void BoxCollider::onEnable() {
    record_ = PhysicsWorld::of(scene()).addCollider(*this);
}

void BoxCollider::onDisable() {
    // Looked up with findSystem, because of() would make a world just to leave it.
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->removeCollider(record_);
    record_ = nullptr;
}

void BoxCollider::setSize(Vec3 size) {
    size_ = size;
    changed();
}

void BoxCollider::setCenter(Vec3 center) {
    center_ = center;
    changed();
}

void BoxCollider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    changed();
}

void BoxCollider::changed() {
    // Without a record the new value waits in its field: addCollider queues the box once it is
    // enabled.
    if (record_) PhysicsWorld::of(scene()).colliderChanged(*record_);
}

RigidBody* BoxCollider::attachedBody() const {
    return record_ && record_->owner ? record_->owner->component : nullptr;
}

}  // namespace engine

TC_COMPONENT(engine::BoxCollider, "BoxCollider") {
    type.order(-200)
        .field("size", &engine::BoxCollider::size, &engine::BoxCollider::setSize)
        .field("center", &engine::BoxCollider::center, &engine::BoxCollider::setCenter)
        .field("isTrigger", &engine::BoxCollider::isTrigger, &engine::BoxCollider::setTrigger);
}
