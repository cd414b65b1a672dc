#pragma once
// A box that collides (solid) or reports contacts (trigger). Its own switch (enabled) takes
// it out of the world; so does hiding its object.
//
// A box on an object that has a rigid body, or below one, belongs to that body: it moves
// with it and is part of its shape. Any other box stands still where its object is, and
// follows when a script or an animation moves the object.

#include "engine/core/component.hpp"
#include "engine/math/quat.hpp"

namespace engine {

namespace physics_detail {
struct ColliderRecord;
}

class RigidBody;

class BoxCollider : public Component {
public:
    Vec3 size{1, 1, 1};  // in the object's local units (its scale applies)
    Vec3 center{};       // in the object's local frame
    bool isTrigger = false;

    // The body this box belongs to after the last physics step, or nullptr for a static box.
    RigidBody* attachedBody() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    physics_detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
