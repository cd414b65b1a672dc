// Wheels (Bullet's raycast vehicle, one per body that has wheels) and trailer hitches.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Keeps a truck on its wheels in hard turns: the sideways push acts this far up from the
// ground toward the centre of mass (Bullet's roll influence).
constexpr btScalar kRollInfluence = 0.1f;

// Where a ray from `from` to `to` first enters a box (half extents `half`, placed at `pose`,
// whose inverse is `toLocal`), as a fraction of the way, with the face's outward normal. The
// exact slab test: Bullet's own ray tests against convex shapes iterate to a tolerance and
// miss boxes as large as a city's ground now and then.
bool rayHitsPlacedBox(const btTransform& pose, const btTransform& toLocal, const btVector3& half,
                      const btVector3& from, const btVector3& to, btScalar& fraction,
                      btVector3& normal) {
    const btVector3 a = toLocal * from;
    const btVector3 d = toLocal * to - a;
    btScalar enter = 0, leave = 1;
    int enterAxis = -1;
    btScalar enterSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (std::fabs(a[axis]) > half[axis]) return false;
            continue;
        }
        btScalar t0 = (-half[axis] - a[axis]) / d[axis];
        btScalar t1 = (half[axis] - a[axis]) / d[axis];
        btScalar sign = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (enterAxis < 0) return false;  // starts inside the box: no face to stand on
    btVector3 local(0, 0, 0);
    local[enterAxis] = enterSign;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

bool rayHitsBox(const btTransform& pose, const btVector3& half, const btVector3& from,
                const btVector3& to, btScalar& fraction, btVector3& normal) {
    return rayHitsPlacedBox(pose, pose.inverse(), half, from, to, fraction, normal);
}

// The nearest box of one collision object that the ray enters: the object's own box, or a
// box of its compound (a body's colliders).
bool rayHitsObject(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                   btScalar& fraction, btVector3& normal) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return rayHitsBox(pose, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                          from, to, fraction, normal);
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    bool hit = false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (child->getShapeType() != BOX_SHAPE_PROXYTYPE) continue;
        btScalar f;
        btVector3 n;
        if (rayHitsBox(pose * compound->getChildTransform(i),
                       static_cast<const btBoxShape*>(child)->getHalfExtentsWithMargin(), from, to,
                       f, n) &&
            (!hit || f < fraction)) {
            hit = true;
            fraction = f;
            normal = n;
        }
    }
    return hit;
}

// Whether Bullet's broadphase would offer a body to a ray: the bounds it holds for the body
// (taken before the body's last move, and widened a little) against the ray, by Bullet's own
// test, so that the wheels meet exactly the bodies they would meet through the broadphase.
// Bounds well clear of the ray's own bounds are passed over first: the exact test could not
// take them either.
// The ray as Bullet's bounds test takes it, worked out when a body's bounds first come near.
struct RaySlopes {
    btVector3 inverseDirection;
    unsigned signs[3];
    btScalar length;

    RaySlopes(const btVector3& from, const btVector3& to) {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            inverseDirection[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            signs[axis] = inverseDirection[axis] < 0;
        }
        length = direction.dot(to - from);
    }
};

// The bounds Bullet's broadphase holds for a body, when they come near the ray's own.
const btDbvtNode* nearLeaf(const btCollisionObject& body, const Bounds& rayBounds) {
    const auto* proxy = static_cast<const btDbvtProxy*>(body.getBroadphaseHandle());
    if (!proxy || !proxy->leaf) return nullptr;
    const btDbvtNode* leaf = proxy->leaf;
    return overlaps(rayBounds, Bounds{leaf->volume.Mins(), leaf->volume.Maxs()}) ? leaf : nullptr;
}

bool broadphaseOffers(const btDbvtNode& leaf, const btVector3& from, const RaySlopes& ray) {
    const btVector3 bounds[2] = {leaf.volume.Mins(), leaf.volume.Maxs()};
    btScalar entry = 1;
    return btRayAabb2(from, ray.inverseDirection, ray.signs, bounds, entry, 0, ray.length);
}

// Wheel rays that never see their own chassis, and see only what is solid: the other bodies,
// and the boxes of no body near the ray (from the world's grid). Each is tested exactly.
class ChassisRaycaster : public btVehicleRaycaster {
public:
    ChassisRaycaster(const std::vector<std::unique_ptr<BodyRecord>>& bodies,
                     const StaticGrid& staticSolids, const btCollisionObject& chassis)
        : bodies_(bodies), staticSolids_(staticSolids), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        nearest_ = nullptr;
        nearestFraction_ = 1;
        nearestNormal_ = btVector3(0, 1, 0);
        constexpr btScalar kSlack = 0.05f;  // wider than any rounding between box and bounds
        const btVector3 slack(kSlack, kSlack, kSlack);
        Bounds near{from, from};
        near.min.setMin(to);
        near.max.setMax(to);
        near.min -= slack;
        near.max += slack;
        offerBodies(near, from, to);
        staticSolids_.forEachOverlapping(near, [&](const ColliderRecord& c) {
            if (c.fixed) offerStatic(c, from, to);
        });
        if (!nearest_) return nullptr;
        result.m_hitPointInWorld = from.lerp(to, nearestFraction_);
        result.m_hitNormalInWorld = nearestNormal_.normalized();
        result.m_distFraction = nearestFraction_;
        return const_cast<btCollisionObject*>(nearest_);
    }

private:
    void offerBodies(const Bounds& near, const btVector3& from, const btVector3& to) {
        std::optional<RaySlopes> ray;
        for (const auto& b : bodies_) {
            if (!b->inWorld || b->body.get() == &chassis_) continue;
            const btDbvtNode* leaf = nearLeaf(*b->body, near);
            if (!leaf) continue;
            if (!ray) ray.emplace(from, to);
            if (broadphaseOffers(*leaf, from, *ray)) offer(*b->body, from, to);
        }
    }

    // A box of no body, tested with the inverse pose it keeps from its placing.
    void offerStatic(const ColliderRecord& c, const btVector3& from, const btVector3& to) {
        const btCollisionObject& object = *c.fixed;
        if (!object.hasContactResponse()) return;
        btScalar f;
        btVector3 n;
        if (rayHitsPlacedBox(object.getWorldTransform(), c.rayFrame, c.rayHalf, from, to, f, n) &&
            (!nearest_ || f < nearestFraction_)) {
            nearest_ = &object;
            nearestFraction_ = f;
            nearestNormal_ = n;
        }
    }

    void offer(const btCollisionObject& object, const btVector3& from, const btVector3& to) {
        if (&object == &chassis_ || !object.hasContactResponse()) return;
        btScalar f;
        btVector3 n;
        if (rayHitsObject(object, from, to, f, n) && (!nearest_ || f < nearestFraction_)) {
            nearest_ = &object;
            nearestFraction_ = f;
            nearestNormal_ = n;
        }
    }

    const std::vector<std::unique_ptr<BodyRecord>>& bodies_;
    const StaticGrid& staticSolids_;
    const btCollisionObject& chassis_;
    const btCollisionObject* nearest_ = nullptr;
    btScalar nearestFraction_ = 1;
    btVector3 nearestNormal_{0, 1, 0};
};

btVector3 wheelMount(const WheelCollider& w) {
    const SceneObject& o = w.object();
    return toBt(o.position() + o.rotation().rotate(scale(o.lossyScale(), w.center)));
}

}  // namespace

void physics_detail::refreshWheelPose(WheelRecord& w) {
    w.poseStale = false;
    BodyRecord* b = w.owner;
    if (!b || !b->vehicle || w.index < 0) return;
    if (b->vehicleInWorld)
        b->vehicle->updateFrameAfterStep(w.index);
    else
        b->vehicle->updateWheelTransform(w.index, false);
    const btWheelInfo& info = b->vehicle->getWheelInfo(w.index);
    w.position = fromBt(info.m_worldTransform.getOrigin());
    w.rotation = fromBt(info.m_worldTransform.getRotation());
}

void PhysicsWorld::Impl::dropVehicle(BodyRecord& b) {
    for (WheelRecord* w : b.wheels)
        if (w->poseStale) refreshWheelPose(*w);  // the last step's pose, while Bullet holds it
    if (b.vehicle && b.vehicleInWorld) world.removeAction(b.vehicle.get());
    b.vehicleInWorld = false;
    b.vehicle.reset();
    b.raycaster.reset();
    for (WheelRecord* w : b.wheels) w->index = -1;
    b.wheels.clear();
}

// One raycast vehicle for all the wheels of a body. Bullet's frame for it: X right, Y up,
// Z forward, wheels hanging down -Y on an axle along -X, which leaves an unsteered, unspun
// wheel turned exactly as its body.
void PhysicsWorld::Impl::rebuildVehicle(BodyRecord& b) {
    dropVehicle(b);
    b.wheelsDirty = false;
    for (const auto& owned : wheels)
        if (owned->owner == &b) b.wheels.push_back(owned.get());
    if (b.wheels.empty()) return;
    b.raycaster = std::make_unique<ChassisRaycaster>(bodies, staticSolids, *b.body);
    const btRaycastVehicle::btVehicleTuning tuning;
    b.vehicle = std::make_unique<WheelVehicle>(tuning, b.body.get(), b.raycaster.get());
    b.vehicle->setCoordinateSystem(0, 1, 2);
    for (std::size_t i = 0; i < b.wheels.size(); ++i) {
        WheelRecord& w = *b.wheels[i];
        syncWheelGeometry(w);
        const WheelCollider& comp = *w.component;
        const btVector3 mount = w.mountInObject - toBt(b.com);
        b.vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                            std::max(comp.suspensionDistance, 0.0f), std::max(comp.radius, 0.01f),
                            tuning, mount.z() > 0);
        w.index = static_cast<int>(i);
    }
    if (b.inWorld && !b.appliedKinematic) {
        world.addAction(b.vehicle.get());
        b.vehicleInWorld = true;
    }
}

void PhysicsWorld::Impl::syncWheelGeometry(WheelRecord& w) {
    const WheelCollider& comp = *w.component;
    const SceneObject& o = comp.object();
    w.center = comp.center;
    w.hash = digestUpTo(o, w.owner ? &w.owner->component->object() : nullptr).hash;
    w.geometryValid = true;
    const btVector3 mount = wheelMount(comp);
    if (!w.owner) {
        w.position = fromBt(mount);
        w.rotation = o.rotation();
        w.grounded = false;
        w.rpm = 0;
        return;
    }
    BodyRecord& b = *w.owner;
    w.mountInObject = objectPose(b.component->object()).inverse() * mount;
    if (b.vehicle && w.index >= 0) {
        b.vehicle->getWheelInfo(w.index).m_chassisConnectionPointCS = w.mountInObject - toBt(b.com);
        b.vehicle->forgetStep();
    }
}

// The wheels' settings and the torques and steering that scripts gave them, into Bullet.
void PhysicsWorld::Impl::syncWheels(float dt) {
    for (const auto& owned : wheels) {
        WheelRecord& w = *owned;
        const SceneObject& o = w.component->object();
        const TransformDigest d = digestUpTo(o, w.owner ? &w.owner->component->object() : nullptr);
        if (!d.reachedStop || (!w.owner && d.hash != w.hash && ownerOf(o))) {
            structureDirty = true;  // moved under another body: sorted out next step
            continue;
        }
        if (d.hash != w.hash || w.component->center != w.center || !w.geometryValid)
            syncWheelGeometry(w);
    }
    for (const auto& owned : bodies) {
        BodyRecord& b = *owned;
        if (!b.vehicle) continue;
        for (WheelRecord* w : b.wheels) {
            const WheelCollider& c = *w->component;
            btWheelInfo& info = b.vehicle->getWheelInfo(w->index);
            const btScalar radius = std::max(c.radius, 0.01f);
            info.m_wheelsRadius = radius;
            info.m_suspensionRestLength1 = std::max(c.suspensionDistance, 0.0f);
            info.m_maxSuspensionTravelCm = info.m_suspensionRestLength1 * 100;
            info.m_suspensionStiffness = c.suspensionStiffness;
            info.m_wheelsDampingCompression = c.suspensionDamping;
            info.m_wheelsDampingRelaxation = c.suspensionDamping;
            info.m_frictionSlip = c.friction;
            info.m_maxSuspensionForce = std::numeric_limits<btScalar>::max();
            info.m_rollInfluence = kRollInfluence;
            info.m_engineForce = c.motorTorque / radius;
            // Bullet's brake is the most impulse per step that rolling friction may use.
            info.m_brake = std::fabs(c.brakeTorque) / radius * dt;
            info.m_steering = c.steerAngle * kDegToRad;
        }
    }
}

// Whether a wheel touches the ground and how fast it turns are read at once; its pose, which
// costs Bullet a good deal per wheel, waits for a reader (a truck's wheel meshes read theirs;
// the traffic's nobody, headless). Nothing in Bullet moves between the step and the read.
void PhysicsWorld::Impl::readWheels(float dt) {
    constexpr float kToRpm = 60.0f / (2 * 3.14159265358979323846f);
    for (const auto& owned : bodies) {
        BodyRecord& b = *owned;
        if (!b.vehicle) continue;
        for (WheelRecord* w : b.wheels) {
            const btWheelInfo& info = b.vehicle->getWheelInfo(w->index);
            // Read before the pose is worked out, which clears Bullet's contact flag.
            w->grounded = b.vehicleInWorld && info.m_raycastInfo.m_isInContact;
            w->rpm = b.vehicleInWorld && dt > 0 ? info.m_deltaRotation / dt * kToRpm : 0;
            w->poseStale = true;
        }
    }
}

// --- hitches ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::syncHitches() {
    for (const auto& owned : hitches) {
        HitchRecord& h = *owned;
        if (h.joint && ownerOf(h.component->object()) != h.tractor) {
            uncouple(h);
            h.tried = false;
        }
        if (!h.joint && !h.tried) {
            h.tried = true;
            couple(h);
        }
    }
}

void PhysicsWorld::Impl::couple(HitchRecord& h) {
    const TrailerHitch& hitch = *h.component;
    BodyRecord* tractor = ownerOf(hitch.object());
    if (!tractor || !tractor->inWorld) return;
    const btVector3 point = toBt(hitch.object().position());
    BodyRecord* trailer = nullptr;
    if (hitch.trailer) {
        trailer = hitch.trailer->record_;
    } else {
        btScalar best = std::max(hitch.reach, 0.0f);
        for (const auto& owned : bodies) {
            BodyRecord& b = *owned;
            if (&b == tractor || !b.inWorld) continue;
            for (const ColliderRecord* s : b.solids) {
                const btScalar d =
                    distanceToBox(point, makeBox(b.objectFrame * s->inObject, s->half));
                if (d < best || (!trailer && d <= best)) {
                    best = d;
                    trailer = &b;
                }
            }
        }
    }
    if (!trailer || trailer == tractor || !trailer->inWorld) return;
    const btVector3 inTractor = tractor->body->getCenterOfMassTransform().inverse() * point;
    const btVector3 inTrailer = trailer->body->getCenterOfMassTransform().inverse() * point;
    h.joint = std::make_unique<btPoint2PointConstraint>(*tractor->body, *trailer->body, inTractor,
                                                        inTrailer);
    world.addConstraint(h.joint.get(), true);  // coupled bodies do not collide
    h.tractor = tractor;
    h.trailer = trailer;
}

void PhysicsWorld::Impl::uncouple(HitchRecord& h) {
    if (h.joint) world.removeConstraint(h.joint.get());
    h.joint.reset();
    h.tractor = nullptr;
    h.trailer = nullptr;
}

}  // namespace engine
