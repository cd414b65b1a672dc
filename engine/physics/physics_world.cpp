/*
 * Keeps a record for each body, collider, wheel and hitch that has joined, and steps Bullet from
 * them. The add and remove methods mostly enter or unlink records and raise flags; fixedStep then
 * rebuilds what the flags name before Bullet runs. The lists in Impl own the records, while
 * components and other records hold plain pointers to them, so a removal has to clear those links
 * before the record is freed.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>

#include "engine/core/scene_object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
    world.setGravity(gravity);
    // Static boxes keep their bounds until we move them (placeStaticSolid tells Bullet), so
    // Bullet need not recompute the bounds of a whole city every step.
    world.setForceUpdateAllAabbs(false);
}

// Bullet's world must not outlive, nor be outlived by, what it holds: everything leaves it
// before it goes.
PhysicsWorld::Impl::~Impl() {
    // The couplings go before the bodies they join, and each body's vehicle before the body
    // itself.
    for (const auto& h : hitches) uncouple(*h);
    for (const auto& b : bodies) {
        dropVehicle(*b);
        if (b->inWorld) world.removeRigidBody(b->body.get());
        b->inWorld = false;
    }
    for (const auto& c : liveColliders()) dropStaticSolid(*c);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

// Clears the pointers of components that outlive the world. RigidBody and BoxCollider check
// record_ before using it, so their setters then leave the freed records alone.
PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left already (its scene disabled it first).
    for (const auto& b : impl_->bodies) b->component->record_ = nullptr;
    for (const auto& c : impl_->liveColliders()) c->component->record_ = nullptr;
    for (const auto& w : impl_->wheels) w->component->record_ = nullptr;
    for (const auto& h : impl_->hitches) h->component->record_ = nullptr;
}

// One step, in this order: what scripts changed goes in, Bullet steps, poses come back,
// then the trigger events of the step are worked out and delivered.
void PhysicsWorld::fixedStep(float dt) {
    Impl& w = *impl_;
    w.syncColliderTransforms();
    for (const auto& b : w.bodies)
        if (b->shapeDirty) w.rebuildShape(*b);
    for (const auto& b : w.bodies)
        if (b->wheelsDirty) w.rebuildVehicle(*b);
    w.syncBodies(dt);
    w.syncHitches();
    w.syncWheels(dt);
    // With a maximum of zero substeps Bullet keeps no time of its own and advances by dt in one
    // go, so one call here is one step.
    w.world.stepSimulation(dt, 0, dt);
    ++w.steps;
    w.readBack();
    w.readWheels(dt);
    w.findOverlaps();
    w.diffContacts();
    w.dispatch();
}

Vec3 PhysicsWorld::gravity() const {
    return fromBt(impl_->gravity);
}

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->gravity = toBt(g);
    impl_->world.setGravity(impl_->gravity);
    // Bullet's world hands a new gravity to its active bodies only; without this loop a sleeping
    // body would wake with the old one.
    for (const auto& b : impl_->bodies)
        if (b->appliedGravity && !b->appliedKinematic) b->body->setGravity(impl_->gravity);
}

std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
std::size_t PhysicsWorld::contactCount() const {
    // Contacts marked dead can still be in the list, so its size would count too many.
    return static_cast<std::size_t>(std::count_if(impl_->contacts.begin(), impl_->contacts.end(),
                                                  [](const Contact& c) { return !c.dead; }));
}
std::uint64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}

// --- registration ------------------------------------------------------------------------

namespace {
// The search stops at the record instead of walking the whole list.
template <class R>
void eraseRecord(std::vector<std::unique_ptr<R>>& list, const R* record) {
    const auto it = std::find_if(list.begin(), list.end(), [record](const std::unique_ptr<R>& r) {
        return r.get() == record;
    });
    // The list owns the record, so this frees it: links from elsewhere must be gone by now.
    if (it != list.end()) list.erase(it);
}
}  // namespace

BodyRecord* PhysicsWorld::addBody(RigidBody& rb) {
    Impl& w = *impl_;
    const SceneObject& o = rb.object();
    if (w.bodyByObject.count(&o)) return nullptr;  // one body per object; a second stays inert
    auto rec = std::make_unique<BodyRecord>();
    rec->component = &rb;
    rec->serial = ++w.serials;
    rec->shape = std::make_unique<btCompoundShape>();
    // Mass 1, unit inertia and an empty shape let Bullet build the body; it does not enter
    // Bullet's world here.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, rec->shape.get(), btVector3(1, 1, 1));
    info.m_startWorldTransform = objectPose(o);
    rec->body = std::make_unique<btRigidBody>(info);
    // The record is on the heap, so this pointer stays good when the list grows and moves its
    // entries.
    rec->body->setUserPointer(rec.get());
    rec->objectFrame = info.m_startWorldTransform;
    rec->hash = digestUpTo(o, nullptr).hash;
    BodyRecord* raw = rec.get();
    w.bodyByObject.emplace(&o, raw);
    w.bodies.push_back(std::move(rec));
    w.structureDirty = true;
    return raw;
}

void PhysicsWorld::removeBody(BodyRecord* rec) {
    // A second body on an object got no record from addBody; its removal ends here and leaves the
    // first body alone.
    if (!rec) return;
    Impl& w = *impl_;
    // Colliders and wheels outlive their body: they lose their owner and have their geometry
    // marked stale, so that nothing worked out for this body is used again.
    for (const auto& c : w.liveColliders())
        if (c->owner == rec) {
            w.detachFromBody(*c);
            c->owner = nullptr;
            c->geometryValid = false;
        }
    for (const auto& wh : w.wheels)
        if (wh->owner == rec) {
            wh->owner = nullptr;
            wh->geometryValid = false;
        }
    for (const auto& h : w.hitches)
        if (h->tractor == rec || h->trailer == rec) {
            w.uncouple(*h);
            h->tried = false;
        }
    w.dropVehicle(*rec);
    if (rec->inWorld) w.world.removeRigidBody(rec->body.get());
    // Reads the object through the record, so it has to come before eraseRecord frees it.
    w.bodyByObject.erase(&rec->component->object());
    eraseRecord(w.bodies, rec);
    w.structureDirty = true;
}

ColliderRecord* PhysicsWorld::addCollider(BoxCollider& collider) {
    Impl& w = *impl_;
    auto rec = std::make_unique<ColliderRecord>();
    rec->component = &collider;
    rec->serial = ++w.serials;
    rec->trigger = collider.isTrigger();
    // The record's index in the list, which lets removeCollider reach it without a search.
    rec->slot = w.colliders.size();
    ColliderRecord* raw = rec.get();
    w.colliders.push_back(std::move(rec));
    w.collidersOn[&collider.object()].push_back(raw);
    w.queueForSync(*raw);
    w.structureDirty = true;
    return raw;
}

void PhysicsWorld::removeCollider(ColliderRecord* rec) {
    if (!rec) return;
    Impl& w = *impl_;
    // Contacts end first, while the record is still whole. After that it leaves each list that
    // points at it, and only then is it freed.
    w.endContactsOf(*rec);
    if (rec->owner)
        w.detachFromBody(*rec);
    else
        w.dropStaticSolid(*rec);
    w.leaveGrids(*rec);
    std::erase(w.movers, rec);
    if (rec->queued) std::erase(w.toSync, rec);
    const SceneObject* o = &rec->component->object();
    if (auto it = w.collidersOn.find(o); it != w.collidersOn.end()) {
        std::erase(it->second, rec);
        if (it->second.empty()) w.collidersOn.erase(it);
    }
    // Emptied, not erased, so later records keep their slots: of three colliders, removing slot 1
    // leaves the last at 2. This is why walks go through liveColliders().
    w.colliders[rec->slot].reset();
    ++w.colliderHoles;
    w.structureDirty = true;
}

void PhysicsWorld::colliderChanged(ColliderRecord& record) {
    impl_->queueForSync(record);
}

WheelRecord* PhysicsWorld::addWheel(WheelCollider& wheel) {
    Impl& w = *impl_;
    auto rec = std::make_unique<WheelRecord>();
    rec->component = &wheel;
    rec->serial = ++w.serials;
    WheelRecord* raw = rec.get();
    w.wheels.push_back(std::move(rec));
    w.structureDirty = true;
    return raw;
}

void PhysicsWorld::removeWheel(WheelRecord* rec) {
    if (!rec) return;
    Impl& w = *impl_;
    // The vehicle is dropped at once, and wheelsDirty has the next fixedStep build it again from
    // the wheels left.
    if (rec->owner) {
        std::erase(rec->owner->wheels, rec);
        w.dropVehicle(*rec->owner);
        rec->owner->wheelsDirty = true;
    }
    eraseRecord(w.wheels, rec);
    w.structureDirty = true;
}

// Unlike bodies, colliders and wheels, a hitch does not raise structureDirty when it comes or
// goes.
HitchRecord* PhysicsWorld::addHitch(TrailerHitch& hitch) {
    Impl& w = *impl_;
    auto rec = std::make_unique<HitchRecord>();
    rec->component = &hitch;
    rec->serial = ++w.serials;
    HitchRecord* raw = rec.get();
    w.hitches.push_back(std::move(rec));
    return raw;
}

void PhysicsWorld::removeHitch(HitchRecord* rec) {
    if (!rec) return;
    impl_->uncouple(*rec);
    eraseRecord(impl_->hitches, rec);
}

}  // namespace engine
