// Wheels (Bullet's raycast vehicle, one per body that has wheels) and trailer hitches.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Keeps a truck on its wheels in hard turns: the sideways push acts this far up from the
// ground toward the centre of mass (Bullet's roll influence).
constexpr btScalar kRollInfluence = 0.1f;

// Wheel rays that never see their own chassis, and see only what is solid.
class ChassisRaycaster : public btVehicleRaycaster {
public:
    ChassisRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject& skip)
                : ClosestRayResultCallback(a, b), skip_(skip) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != &skip_ &&
                       ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject& skip_;
        };
        Callback ray(from, to, chassis_);
        ray.m_collisionFilterGroup = kGroupDynamic;
        ray.m_collisionFilterMask = kMaskDynamic;
        world_.rayTest(from, to, ray);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btDynamicsWorld& world_;
    const btCollisionObject& chassis_;
};

btVector3 wheelMount(const WheelCollider& w) {
    const SceneObject& o = w.object();
    return toBt(o.position() + o.rotation().rotate(scale(o.lossyScale(), w.center)));
}

}  // namespace

void PhysicsWorld::Impl::dropVehicle(BodyRecord& b) {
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
    b.raycaster = std::make_unique<ChassisRaycaster>(world, *b.body);
    const btRaycastVehicle::btVehicleTuning tuning;
    b.vehicle = std::make_unique<btRaycastVehicle>(tuning, b.body.get(), b.raycaster.get());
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
    if (b.vehicle && w.index >= 0)
        b.vehicle->getWheelInfo(w.index).m_chassisConnectionPointCS = w.mountInObject - toBt(b.com);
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

void PhysicsWorld::Impl::readWheels(float dt) {
    constexpr float kToRpm = 60.0f / (2 * 3.14159265358979323846f);
    for (const auto& owned : bodies) {
        BodyRecord& b = *owned;
        if (!b.vehicle) continue;
        for (WheelRecord* w : b.wheels) {
            const btWheelInfo& info = b.vehicle->getWheelInfo(w->index);
            // Read before the pose update below, which clears Bullet's contact flag.
            w->grounded = b.vehicleInWorld && info.m_raycastInfo.m_isInContact;
            b.vehicle->updateWheelTransform(w->index, false);
            w->position = fromBt(info.m_worldTransform.getOrigin());
            w->rotation = fromBt(info.m_worldTransform.getRotation());
            w->rpm = b.vehicleInWorld && dt > 0 ? info.m_deltaRotation / dt * kToRpm : 0;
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
