#pragma once
// The inside of PhysicsWorld: Bullet's world and the records that tie each component to its
// Bullet objects. Only the .cpp files of engine/physics include this header.

#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/core/weak_ref.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/geometry.hpp"
#include "engine/physics/moving_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/static_grid.hpp"
#include "engine/physics/trailer_hitch.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/physics/wheel_vehicle.hpp"

namespace engine::physics_detail {

struct BodyRecord;

// Who a trigger event goes to on one side of a contact: the collider's object, and the
// object of the body it belongs to when that is another object.
struct Side {
    WeakRef<BoxCollider> collider;
    WeakRef<RigidBody> body;
};

struct ColliderRecord {
    BoxCollider* component = nullptr;
    std::uint64_t serial = 0;
    BodyRecord* owner = nullptr;
    bool trigger = false;
    Vec3 size{}, center{};   // as last applied
    std::uint64_t hash = 0;  // of the transforms it hangs from (see transform_hash)
    bool geometryValid = false;
    btTransform inObject =
        btTransform::getIdentity();  // body boxes: the box's pose in its body object's frame
    btVector3 half{0, 0, 0};
    Box world;                           // the box in the world after the last step
    std::unique_ptr<btBoxShape> shape;   // solid boxes
    std::unique_ptr<btRigidBody> fixed;  // solid boxes of no body: their place in Bullet
    // Solid boxes of no body, for the wheel rays: the inverse of their pose, and the half
    // extents Bullet's box has, both as they were at the last placing.
    btTransform rayFrame = btTransform::getIdentity();
    btVector3 rayHalf{0, 0, 0};
    int childIndex = -1;   // in the owner's compound shape
    bool queued = false;   // waits in the world's list of boxes to look at
    std::size_t slot = 0;  // its place in the world's list of boxes
};

struct WheelRecord {
    WheelCollider* component = nullptr;
    std::uint64_t serial = 0;
    BodyRecord* owner = nullptr;
    std::uint64_t hash = 0;
    bool geometryValid = false;
    Vec3 center{};  // as last applied
    btVector3 mountInObject{0, 0, 0};
    int index = -1;  // in the owner's vehicle
    Vec3 position{};
    Quat rotation{};
    bool poseStale = false;  // the step moved the wheel; position and rotation wait for a reader
    bool grounded = false;
    float rpm = 0;
};

struct HitchRecord {
    TrailerHitch* component = nullptr;
    std::uint64_t serial = 0;
    BodyRecord* tractor = nullptr;
    BodyRecord* trailer = nullptr;
    std::unique_ptr<btPoint2PointConstraint> joint;
    bool tried = false;  // a hitch tries to couple once each time it is shown
};

struct BodyRecord {
    RigidBody* component = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;  // in compound child order
    std::vector<WheelRecord*> wheels;     // in vehicle wheel order
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<WheelVehicle> vehicle;
    bool vehicleInWorld = false;
    bool inWorld = false;
    bool shapeDirty = true;
    bool wheelsDirty = false;
    Vec3 com{};      // centre of mass in the object's frame, as Bullet has it
    Vec3 autoCom{};  // the centre of the solid boxes
    // The fields as last given to Bullet; a difference means a script changed them.
    float appliedMass = -1, appliedDrag = -1, appliedAngularDrag = -1, appliedDt = -1;
    bool appliedKinematic = false, appliedGravity = true;
    std::uint64_t hash = 0;
    btTransform objectFrame =
        btTransform::getIdentity();  // the object's unscaled pose after the last step
};

struct Contact {
    ColliderRecord* a = nullptr;  // the lower serial
    ColliderRecord* b = nullptr;
    std::uint64_t ka = 0, kb = 0;
    Side sa, sb;
    bool entered = false;
    bool dead = false;  // ended by a switch-off; its exit is queued
};

enum class EventKind { Enter, Stay, Exit };

struct Event {
    EventKind kind;
    std::size_t contact;  // enter and stay: the contact, which may die during dispatch
    Side a, b;
};

// Bullet's collision groups: static boxes meet only moving bodies, kinematic bodies only
// dynamic ones, and wheel rays see everything solid.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kMaskDynamic = kGroupDynamic | kGroupStatic | kGroupKinematic;
constexpr int kMaskStatic = kGroupDynamic;
constexpr int kMaskKinematic = kGroupDynamic;

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// The unscaled pose of an object in the world.
btTransform objectPose(const SceneObject& o);

// A digest of the transforms an object hangs from: its own and its parents' up to (not
// including) `stop`, or to the root. Every transform change bumps a version, so a different
// digest means something on the way moved or was re-parented.
struct TransformDigest {
    std::uint64_t hash;
    bool reachedStop;
};
inline TransformDigest digestUpTo(const SceneObject& from, const SceneObject* stop) {
    auto mix = [](std::uint64_t h, std::uint64_t v) {
        return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    };
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const SceneObject* o = &from; o; o = o->parent()) {
        if (o == stop) return {h, true};
        h = mix(mix(h, reinterpret_cast<std::uintptr_t>(o)), o->transformVersion());
    }
    return {h, stop == nullptr};
}

std::unique_ptr<btBoxShape> makeBoxShape(const btVector3& half);
// Works out a wheel's pose after the last step when someone first asks for it.
void refreshWheelPose(WheelRecord& w);
bool sameHalf(const btBoxShape& shape, const btVector3& half);

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s);
    ~Impl();

    // Bullet sets aside room for 4,096 contact manifolds and as many pair algorithms in every
    // world, and threads a free list through all of it as the world is made: a sixth of a
    // scene load. A few bodies among static boxes meet far fewer, and Bullet takes more from
    // the heap when its pools run out, so nothing a step does changes.
    static btDefaultCollisionConstructionInfo smallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    Scene& scene;
    btDefaultCollisionConfiguration config{smallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physics_detail::MovingWorld world{&dispatcher, &broadphase, &solver, &config};
    btVector3 gravity{0, -9.81f, 0};

    std::vector<std::unique_ptr<physics_detail::BodyRecord>> bodies;
    // In the order the boxes switched on. A removed box leaves an empty slot, so that a scene
    // unloading thousands of boxes does not shift the list once per box; the slots close up
    // (keeping the order) before anything walks the list: liveColliders().
    std::vector<std::unique_ptr<physics_detail::ColliderRecord>> colliders;
    std::size_t colliderHoles = 0;
    const std::vector<std::unique_ptr<physics_detail::ColliderRecord>>& liveColliders();
    std::vector<std::unique_ptr<physics_detail::WheelRecord>> wheels;
    std::vector<std::unique_ptr<physics_detail::HitchRecord>> hitches;
    std::unordered_map<const SceneObject*, physics_detail::BodyRecord*> bodyByObject;
    std::unordered_map<const SceneObject*, std::vector<physics_detail::ColliderRecord*>>
        collidersOn;
    // Boxes to look at in the next step: those of bodies, and those of no body that were
    // switched on or that stand below something that moved (movedObjects, taken from the
    // scene each step).
    std::vector<physics_detail::ColliderRecord*> toSync;
    std::vector<SceneObject*> movedObjects;
    bool structureDirty = false;
    std::uint64_t serials = 0;
    std::uint64_t steps = 0;

    // The trigger pass (world_triggers.cpp).
    std::vector<physics_detail::ColliderRecord*> movers;  // the boxes of bodies
    physics_detail::StaticGrid staticTriggers, staticSolids;
    std::vector<physics_detail::Contact> contacts, nextContacts;
    std::vector<physics_detail::Event> events, pendingExits;
    struct Overlap {
        physics_detail::ColliderRecord* a;
        physics_detail::ColliderRecord* b;
    };
    std::vector<Overlap> overlaps;
    // A body hears one contact per other box, however many of its own boxes touch it: the
    // number of its boxes in contact, and the step of its last stay.
    struct BodyContact {
        WeakRef<RigidBody> body;
        WeakRef<BoxCollider> other;
        int touching = 0;
        std::uint64_t lastStay = UINT64_MAX;
    };
    std::map<std::pair<const RigidBody*, const BoxCollider*>, BodyContact> bodyContacts;
    // Pairs (subject, volume) whose events are counted but not told (holdReports).
    std::vector<std::pair<WeakRef<Component>, WeakRef<Component>>> heldPairs;
    bool held(const physics_detail::Side& a, const physics_detail::Side& b) const;
    // `quiet`: the counting goes on, nobody is told.
    void deliver(physics_detail::EventKind kind, const physics_detail::Side& self,
                 const physics_detail::Side& other, bool quiet);
    bool reachesBody(physics_detail::EventKind kind, RigidBody& body, BoxCollider& other);

    // --- world_structure.cpp -------------------------------------------------------------
    physics_detail::BodyRecord* ownerOf(const SceneObject& o) const;
    void syncColliderTransforms();
    void queueForSync(physics_detail::ColliderRecord& c);
    void queueBelowMovedObjects();
    void syncCollider(physics_detail::ColliderRecord& c);
    void placeInGrid(physics_detail::ColliderRecord& c);
    void leaveGrids(const physics_detail::ColliderRecord& c);
    void resolve();
    void updateGeometry(physics_detail::ColliderRecord& c);
    void placeStaticSolid(physics_detail::ColliderRecord& c);
    void dropStaticSolid(physics_detail::ColliderRecord& c);
    void rebuildShape(physics_detail::BodyRecord& b);
    void applyCenterOfMass(physics_detail::BodyRecord& b);
    void detachFromBody(physics_detail::ColliderRecord& c);
    void classify();

    // --- world_bodies.cpp ----------------------------------------------------------------
    void syncBodies(float dt);
    void applyFields(physics_detail::BodyRecord& b, float dt);
    void readBack();
    void readdBody(physics_detail::BodyRecord& b);
    void updateMassProps(physics_detail::BodyRecord& b);

    // --- world_wheels.cpp ----------------------------------------------------------------
    void rebuildVehicle(physics_detail::BodyRecord& b);
    void dropVehicle(physics_detail::BodyRecord& b);
    void syncWheelGeometry(physics_detail::WheelRecord& w);
    void syncWheels(float dt);
    void readWheels(float dt);
    void syncHitches();
    void couple(physics_detail::HitchRecord& h);
    void uncouple(physics_detail::HitchRecord& h);

    // --- world_triggers.cpp --------------------------------------------------------------
    void findOverlaps();
    void diffContacts();
    void dispatch();
    void endContactsOf(const physics_detail::ColliderRecord& c);
};

}  // namespace engine
