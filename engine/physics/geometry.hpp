#pragma once
// Oriented boxes in the world and the tests the trigger pass runs on them. Internal to
// engine/physics.

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btTransform.h>

namespace engine::physics_detail {

struct Box {
    btVector3 center{0, 0, 0};
    btMatrix3x3 basis = btMatrix3x3::getIdentity();  // columns are the box's axes
    btVector3 half{0, 0, 0};
    btVector3 min{0, 0, 0}, max{0, 0, 0};  // the box's bounds along the world axes
};

Box makeBox(const btTransform& pose, const btVector3& half);

inline bool boundsOverlap(const Box& a, const Box& b) {
    return a.min.x() <= b.max.x() && b.min.x() <= a.max.x() && a.min.y() <= b.max.y() &&
           b.min.y() <= a.max.y() && a.min.z() <= b.max.z() && b.min.z() <= a.max.z();
}

// Whether two boxes overlap (touching counts), by the separating axis test.
bool boxesOverlap(const Box& a, const Box& b);

// How far a point lies outside a box; 0 inside.
btScalar distanceToBox(const btVector3& p, const Box& b);

}  // namespace engine::physics_detail
