// Which body each box and wheel belongs to, the shapes Bullet sees, and the static boxes.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine::physics_detail {

btTransform objectPose(const SceneObject& o) {
    return btTransform(toBt(o.rotation()), toBt(o.position()));
}

namespace {

// Where a box sits in the world and how large it is, from its object's transform.
btTransform boxPose(const SceneObject& o, Vec3 center) {
    const Vec3 offset = o.rotation().rotate(scale(o.lossyScale(), center));
    return btTransform(toBt(o.rotation()), toBt(o.position() + offset));
}

btVector3 boxHalf(const SceneObject& o, Vec3 size) {
    // Bullet needs a little thickness; a flat trigger plate still gets a few millimetres.
    constexpr float kThinnest = 0.005f;
    const Vec3 s = scale(o.lossyScale(), size);
    return {std::max(std::fabs(s.x) * 0.5f, kThinnest), std::max(std::fabs(s.y) * 0.5f, kThinnest),
            std::max(std::fabs(s.z) * 0.5f, kThinnest)};
}
}  // namespace

std::unique_ptr<btBoxShape> makeBoxShape(const btVector3& half) {
    auto shape = std::make_unique<btBoxShape>(half);
    // Bullet keeps its margin inside the box; small boxes get a smaller one so that they
    // keep their size.
    const btScalar thinnest = std::min(half.x(), std::min(half.y(), half.z()));
    shape->setMargin(std::min<btScalar>(0.04f, thinnest * 0.2f));
    return shape;
}

bool sameHalf(const btBoxShape& shape, const btVector3& half) {
    return (shape.getHalfExtentsWithMargin() - half).length2() < 1e-10f;
}

}  // namespace engine::physics_detail

namespace engine {

using namespace physics_detail;

BodyRecord* PhysicsWorld::Impl::ownerOf(const SceneObject& o) const {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (auto it = bodyByObject.find(p); it != bodyByObject.end()) return it->second;
    return nullptr;
}

// Every step: a box whose transforms moved gets its new place; a box that moved under
// another body (or out from under its own) makes the structure be worked out again. The
// boxes of bodies are looked at every step; a box of no body only when it was switched on or
// something on its way to the root moved, so that a city that stands still costs nothing.
// They go in the order they were switched on, which keeps Bullet's lists in that order.
void PhysicsWorld::Impl::syncColliderTransforms() {
    queueBelowMovedObjects();
    for (ColliderRecord* c : movers) queueForSync(*c);
    std::sort(toSync.begin(), toSync.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->serial < b->serial;
    });
    for (ColliderRecord* c : toSync) {
        c->queued = false;
        syncCollider(*c);
    }
    toSync.clear();
    if (!structureDirty) return;
    resolve();
    for (const auto& owned : liveColliders())
        if (!owned->geometryValid) updateGeometry(*owned);
}

const std::vector<std::unique_ptr<ColliderRecord>>& PhysicsWorld::Impl::liveColliders() {
    if (colliderHoles == 0) return colliders;
    std::erase(colliders, nullptr);
    for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i]->slot = i;
    colliderHoles = 0;
    return colliders;
}

void PhysicsWorld::Impl::queueForSync(ColliderRecord& c) {
    if (c.queued) return;
    c.queued = true;
    toSync.push_back(&c);
}

// A moved object moves every box of no body below it. Below a body every box is the body's,
// and those are looked at anyway.
void PhysicsWorld::Impl::queueBelowMovedObjects() {
    scene.takeMovedObjects(movedObjects);
    std::vector<SceneObject*>& open = movedObjects;
    while (!open.empty()) {
        const SceneObject* o = open.back();
        open.pop_back();
        if (bodyByObject.count(o)) continue;
        if (auto it = collidersOn.find(o); it != collidersOn.end())
            for (ColliderRecord* c : it->second)
                if (!c->owner) queueForSync(*c);
        open.insert(open.end(), o->children().begin(), o->children().end());
    }
}

void PhysicsWorld::Impl::syncCollider(ColliderRecord& c) {
    const BoxCollider& comp = *c.component;
    if (comp.isTrigger() != c.trigger) {
        structureDirty = true;
        c.geometryValid = false;
        return;
    }
    const SceneObject& o = comp.object();
    const TransformDigest d = digestUpTo(o, c.owner ? &c.owner->component->object() : nullptr);
    if (!d.reachedStop || (!c.owner && d.hash != c.hash && ownerOf(o))) {
        structureDirty = true;
        c.geometryValid = false;
        return;
    }
    if (d.hash != c.hash || comp.size() != c.size || comp.center() != c.center ||
        !c.geometryValid) {
        c.hash = d.hash;
        updateGeometry(c);
    }
}

// Works out again which body every box and wheel belongs to.
void PhysicsWorld::Impl::resolve() {
    structureDirty = false;
    for (const auto& owned : liveColliders()) {
        ColliderRecord& c = *owned;
        BodyRecord* owner = ownerOf(c.component->object());
        const bool trigger = c.component->isTrigger();
        if (owner == c.owner && trigger == c.trigger) continue;
        if (c.owner)
            detachFromBody(c);
        else
            dropStaticSolid(c);
        c.owner = owner;
        c.trigger = trigger;
        c.geometryValid = false;
        if (owner) {
            owner->shapeDirty = true;
            leaveGrids(c);
        }
    }
    for (const auto& owned : wheels) {
        WheelRecord& w = *owned;
        BodyRecord* owner = ownerOf(w.component->object());
        if (owner == w.owner) continue;
        if (w.owner) w.owner->wheelsDirty = true;
        w.owner = owner;
        w.geometryValid = false;
        if (owner) owner->wheelsDirty = true;
    }
    classify();
}

void PhysicsWorld::Impl::updateGeometry(ColliderRecord& c) {
    const BoxCollider& comp = *c.component;
    const SceneObject& o = comp.object();
    c.size = comp.size();
    c.center = comp.center();
    c.hash = digestUpTo(o, c.owner ? &c.owner->component->object() : nullptr).hash;
    c.half = boxHalf(o, comp.size());
    const btTransform pose = boxPose(o, comp.center());
    c.world = makeBox(pose, c.half);
    c.geometryValid = true;
    if (c.owner) {
        BodyRecord& b = *c.owner;
        c.inObject = objectPose(b.component->object()).inverse() * pose;
        if (c.trigger || b.shapeDirty || c.childIndex < 0) return;
        if (!c.shape || !sameHalf(*c.shape, c.half)) {
            b.shapeDirty = true;  // a new size needs a new shape: the body is rebuilt
            return;
        }
        const btTransform fromCentre(btQuaternion::getIdentity(), -toBt(b.com));
        b.shape->updateChildTransform(c.childIndex, fromCentre * c.inObject, true);
    } else {
        placeInGrid(c);
        if (!c.trigger) placeStaticSolid(c);
    }
}

void PhysicsWorld::Impl::placeInGrid(ColliderRecord& c) {
    (c.trigger ? staticSolids : staticTriggers).remove(c);
    (c.trigger ? staticTriggers : staticSolids).place(c, Bounds{c.world.min, c.world.max});
}

void PhysicsWorld::Impl::leaveGrids(const ColliderRecord& c) {
    staticTriggers.remove(c);
    staticSolids.remove(c);
}

void PhysicsWorld::Impl::placeStaticSolid(ColliderRecord& c) {
    const btTransform pose(c.world.basis, c.world.center);
    const bool newShape = !c.shape || !sameHalf(*c.shape, c.half);
    if (newShape) {
        dropStaticSolid(c);
        c.shape = makeBoxShape(c.half);
    }
    c.rayFrame = pose.inverse();
    c.rayHalf = c.shape->getHalfExtentsWithMargin();
    if (!c.fixed) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
        info.m_startWorldTransform = pose;
        c.fixed = std::make_unique<btRigidBody>(info);
        c.fixed->setUserPointer(&c);
        world.addRigidBody(c.fixed.get(), kGroupStatic, kMaskStatic);
        return;
    }
    c.fixed->setWorldTransform(pose);
    world.updateSingleAabb(c.fixed.get());
}

void PhysicsWorld::Impl::dropStaticSolid(ColliderRecord& c) {
    if (!c.fixed) return;
    world.removeRigidBody(c.fixed.get());
    c.fixed.reset();
}

// Takes a box out of its body's compound at once, so that Bullet never holds a shape that is
// about to go; the body is rebuilt at the next step.
void PhysicsWorld::Impl::detachFromBody(ColliderRecord& c) {
    BodyRecord* b = c.owner;
    if (!b) return;
    if (c.shape && c.childIndex >= 0) b->shape->removeChildShape(c.shape.get());
    std::erase(b->solids, &c);
    for (std::size_t i = 0; i < b->solids.size(); ++i) b->solids[i]->childIndex = -1;
    c.childIndex = -1;
    b->shapeDirty = true;
}

// A body's compound shape from its solid boxes, about its centre of mass.
void PhysicsWorld::Impl::rebuildShape(BodyRecord& b) {
    if (b.inWorld) {
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    b.solids.clear();
    btScalar volume = 0;
    btVector3 weighted(0, 0, 0);
    for (const auto& owned : liveColliders()) {
        ColliderRecord& c = *owned;
        if (c.owner != &b || c.trigger) continue;
        if (!c.geometryValid) updateGeometry(c);
        const btScalar v = 8 * c.half.x() * c.half.y() * c.half.z();
        volume += v;
        weighted += c.inObject.getOrigin() * v;
        b.solids.push_back(&c);
    }
    b.autoCom = volume > 0 ? fromBt(weighted / volume) : Vec3{};
    const RigidBody& rb = *b.component;
    b.com = rb.hasCustomCenterOfMass() ? rb.centerOfMass() : b.autoCom;

    auto shape = std::make_unique<btCompoundShape>();
    const btTransform fromCentre(btQuaternion::getIdentity(), -toBt(b.com));
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRecord& c = *b.solids[i];
        if (!c.shape || !sameHalf(*c.shape, c.half)) c.shape = makeBoxShape(c.half);
        c.childIndex = static_cast<int>(i);
        shape->addChildShape(fromCentre * c.inObject, c.shape.get());
    }
    b.body->setCollisionShape(shape.get());
    b.shape = std::move(shape);
    applyCenterOfMass(b);
    b.shapeDirty = false;
    b.wheelsDirty = true;  // wheel mounts are held about the centre of mass
    for (const auto& h : hitches)
        if (h->tractor == &b || h->trailer == &b) {
            uncouple(*h);
            h->tried = false;  // couples again where the bodies stand now
        }
    if (rb.isKinematic && !b.appliedKinematic) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.appliedKinematic = rb.isKinematic;
    b.appliedMass = rb.mass;
    updateMassProps(b);
    readdBody(b);
}

// Puts Bullet's body where the object is, about the current centre of mass.
void PhysicsWorld::Impl::applyCenterOfMass(BodyRecord& b) {
    const SceneObject& o = b.component->object();
    b.objectFrame = objectPose(o);
    const btTransform centre =
        b.objectFrame * btTransform(btQuaternion::getIdentity(), toBt(b.com));
    b.body->setWorldTransform(centre);
    b.body->setInterpolationWorldTransform(centre);
    b.hash = digestUpTo(o, nullptr).hash;
}

// The boxes of bodies, in registration order. (Boxes of no body go into their grid when
// their geometry is worked out.)
void PhysicsWorld::Impl::classify() {
    movers.clear();
    for (const auto& owned : liveColliders())
        if (owned->owner) movers.push_back(owned.get());
}

}  // namespace engine
