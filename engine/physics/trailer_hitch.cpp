/*
 * Registers the hitch with the scene's physics world while it is enabled, and reports the coupled
 * trailer from the record the world hands back.
 */
#include "engine/physics/trailer_hitch.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

void TrailerHitch::onEnable() {
    record_ = PhysicsWorld::of(scene()).addHitch(*this);
}

void TrailerHitch::onDisable() {
    // A world that is already gone is skipped; the pointer is cleared either way.
    if (auto* world = scene().findSystem<PhysicsWorld>()) world->removeHitch(record_);
    record_ = nullptr;
}

RigidBody* TrailerHitch::coupledTrailer() const {
    return record_ && record_->joint && record_->trailer ? record_->trailer->component : nullptr;
}

}  // namespace engine

TC_COMPONENT(engine::TrailerHitch, "TrailerHitch") {
    type.order(-200)
        .field("trailer", &engine::TrailerHitch::trailer)
        .field("reach", &engine::TrailerHitch::reach);
}
