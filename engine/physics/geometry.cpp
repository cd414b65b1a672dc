/*
 * Builds oriented boxes and measures them against each other and against points. makeBox works out
 * the world-axis bounds along with the box, so boundsOverlap can turn down a pair with six
 * comparisons before boxesOverlap projects both boxes on up to 15 axes. The tests take the columns
 * of the basis as unit vectors.
 */
#include "engine/physics/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

Box makeBox(const btTransform& pose, const btVector3& half) {
    Box b;
    b.center = pose.getOrigin();
    b.basis = pose.getBasis();
    b.half = half;
    // A row of absolute values dotted with the half sizes is the box's reach along that world
    // axis. Halves (2, 1, 1) turned 45 degrees about z reach 0.707 * 2 + 0.707 * 1, about 2.12,
    // along x.
    const btMatrix3x3 abs = b.basis.absolute();
    const btVector3 extent(abs[0].dot(half), abs[1].dot(half), abs[2].dot(half));
    b.min = b.center - extent;
    b.max = b.center + extent;
    return b;
}

// The separating axis test for two oriented boxes: the three axes of each box and the nine
// cross products of an axis of one with an axis of the other. A small epsilon keeps nearly
// parallel edges from producing a zero axis that would separate everything.
bool boxesOverlap(const Box& a, const Box& b) {
    constexpr btScalar kEpsilon = 1e-6f;
    btScalar r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = a.basis.getColumn(i).dot(b.basis.getColumn(j));
            absR[i][j] = std::fabs(r[i][j]) + kEpsilon;
        }
    // From here on everything is in a's frame: t is b's centre there, and column j of r is b's
    // axis j.
    const btVector3 d = b.center - a.center;
    const btScalar t[3] = {d.dot(a.basis.getColumn(0)), d.dot(a.basis.getColumn(1)),
                           d.dot(a.basis.getColumn(2))};
    const btScalar ea[3] = {a.half.x(), a.half.y(), a.half.z()};
    const btScalar eb[3] = {b.half.x(), b.half.y(), b.half.z()};

    for (int i = 0; i < 3; ++i) {
        const btScalar rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const btScalar tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    // On the axis a[i] x b[j], a's own axis i and b's own axis j have no reach, so two terms
    // remain on each side. The axis is not normalised; that scales both sides alike and leaves the
    // comparison right.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const btScalar rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const btScalar tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

btScalar distanceToBox(const btVector3& p, const Box& b) {
    const btVector3 d = p - b.center;
    btScalar outside2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar along = d.dot(b.basis.getColumn(i));
        // An axis on which the point is within the half size adds nothing. With halves of 1, a
        // point at (4, 5, 0) in the box's frame is 3, 4 and 0 beyond, so 5 away.
        const btScalar beyond = std::max<btScalar>(0, std::fabs(along) - b.half[i]);
        outside2 += beyond * beyond;
    }
    return std::sqrt(outside2);
}

}  // namespace engine::physics_detail
