#pragma once
// A box that collides (solid) or reports contacts (trigger). Its own switch (enabled) takes
// it out of the world; so does hiding its object.
//
// A box on an object that has a rigid body, or below one, belongs to that body: it moves
// with it and is part of its shape. Any other box stands still where its object is, and
// follows when a script or an animation moves the object.
//
// Its size, centre and trigger flag change through the setters, which tell the physics
// world: a box that nothing changes costs the world nothing per step.

#include "engine/core/component.hpp"
#include "engine/math/quat.hpp"

namespace engine {

namespace physics_detail {
struct ColliderRecord;
}

class RigidBody;

class BoxCollider : public Component {
public:
    Vec3 size() const { return size_; }      // in the object's local units (its scale applies)
    Vec3 center() const { return center_; }  // in the object's local frame
    bool isTrigger() const { return isTrigger_; }
    void setSize(Vec3 size);
    void setCenter(Vec3 center);
    void setTrigger(bool trigger);

    // The body this box belongs to after the last physics step, or nullptr for a static box.
    RigidBody* attachedBody() const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void changed();

    physics_detail::ColliderRecord* record_ = nullptr;
    Vec3 size_{1, 1, 1};
    Vec3 center_{};
    bool isTrigger_ = false;
};

}  // namespace engine
