// Trigger contacts: which boxes overlap after a step, what began, lasted and ended, and the
// delivery of those events to both objects once Bullet is done (see README.md).

#include <algorithm>
#include <limits>

#include "engine/core/scene_object.hpp"
#include "engine/physics/world_impl.hpp"

namespace engine {

using namespace physics_detail;

namespace {

constexpr std::size_t kNoContact = std::numeric_limits<std::size_t>::max();

bool keyLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

Side sideOf(const ColliderRecord& c) {
    return Side{WeakRef<BoxCollider>(c.component),
                WeakRef<RigidBody>(c.owner ? c.owner->component : nullptr)};
}

void send(EventKind kind, SceneObject& to, Component& other) {
    switch (kind) {
        case EventKind::Enter:
            to.sendTriggerEnter(other);
            break;
        case EventKind::Stay:
            to.sendTriggerStay(other);
            break;
        case EventKind::Exit:
            to.sendTriggerExit(other);
            break;
    }
}

// Whether a box of this side belongs to `subject`: its own object or its body's.
bool heardBy(const Side& side, const SceneObject& subject) {
    const BoxCollider* box = side.collider.get();
    const RigidBody* body = side.body.get();
    return (box && &box->object() == &subject) || (body && &body->object() == &subject);
}

bool isBox(const Side& side, const Component& volume) {
    return static_cast<const Component*>(side.collider.get()) == &volume;
}

bool pairOf(const Side& a, const Side& b, const SceneObject& subject, const Component& volume) {
    return (isBox(b, volume) && heardBy(a, subject)) || (isBox(a, volume) && heardBy(b, subject));
}

}  // namespace

// One side hears of the other: the box's own object, then its body's object, which hears one
// entry, one stay per step and one exit per other box however many of the body's boxes touch
// it (a truck whose parts carry boxes drives into a volume once).
void PhysicsWorld::Impl::deliver(EventKind kind, const Side& self, const Side& other, bool quiet) {
    BoxCollider* mine = self.collider.get();
    BoxCollider* theirs = other.collider.get();
    if (!mine || !theirs) return;  // a destroyed box leaves nobody to name
    SceneObject& own = mine->object();
    RigidBody* body = self.body.get();
    if ((!body || &body->object() != &own) && !quiet) send(kind, own, *theirs);
    if (body && reachesBody(kind, *body, *theirs) && !quiet) send(kind, body->object(), *theirs);
}

bool PhysicsWorld::Impl::held(const Side& a, const Side& b) const {
    return std::any_of(heldPairs.begin(), heldPairs.end(), [&](const auto& pair) {
        const Component* subject = pair.first.get();
        const Component* volume = pair.second.get();
        return subject && volume && pairOf(a, b, subject->object(), *volume);
    });
}

bool PhysicsWorld::Impl::reachesBody(EventKind kind, RigidBody& body, BoxCollider& other) {
    const auto key = std::make_pair(static_cast<const RigidBody*>(&body),
                                    static_cast<const BoxCollider*>(&other));
    BodyContact& c = bodyContacts[key];
    if (c.body.get() != &body || c.other.get() != &other) c = BodyContact{&body, &other};
    switch (kind) {
        case EventKind::Enter:
            return c.touching++ == 0;
        case EventKind::Stay:
            if (c.lastStay == steps) return false;
            c.lastStay = steps;
            return true;
        case EventKind::Exit:
            if (--c.touching > 0) return false;
            bodyContacts.erase(key);
            return true;
    }
    return false;
}

// The pairs that count: a trigger with any other box, where at least one of the two belongs
// to a body, and the two do not belong to the same body.
void PhysicsWorld::Impl::findOverlaps() {
    overlaps.clear();
    auto consider = [this](ColliderRecord* x, ColliderRecord* y) {
        if (!boundsOverlap(x->world, y->world) || !boxesOverlap(x->world, y->world)) return;
        if (x->serial > y->serial) std::swap(x, y);
        overlaps.push_back({x, y});
    };
    for (ColliderRecord* m : movers) {
        const Bounds near{m->world.min, m->world.max};
        staticTriggers.forEachOverlapping(near, [&](ColliderRecord& t) { consider(m, &t); });
        if (m->trigger)
            staticSolids.forEachOverlapping(near, [&](ColliderRecord& s) { consider(m, &s); });
    }
    for (std::size_t i = 0; i < movers.size(); ++i)
        for (std::size_t j = i + 1; j < movers.size(); ++j) {
            ColliderRecord* x = movers[i];
            ColliderRecord* y = movers[j];
            if (x->owner != y->owner && (x->trigger || y->trigger)) consider(x, y);
        }
    std::sort(overlaps.begin(), overlaps.end(), [](const Overlap& p, const Overlap& q) {
        return keyLess(p.a->serial, p.b->serial, q.a->serial, q.b->serial);
    });
}

// Compares this step's overlaps with the open contacts. Events go out in this order: exits
// of contacts that a switch-off ended since the last step, exits of contacts that ended in
// this step, entries, then stays (a contact that begins gets its entry and its first stay
// in the same step).
void PhysicsWorld::Impl::diffContacts() {
    std::erase_if(contacts, [](const Contact& c) { return c.dead; });
    // A destroyed box or body reports no exit; what was counted for it goes with it.
    std::erase_if(bodyContacts, [](const auto& entry) {
        return !entry.second.body.alive() || !entry.second.other.alive();
    });
    events.clear();
    events.swap(pendingExits);
    std::vector<Event> exits, stays;
    std::vector<std::size_t> entries;
    nextContacts.clear();
    auto keep = [&](Contact c, bool fresh) {
        const std::size_t index = nextContacts.size();
        nextContacts.push_back(std::move(c));
        if (fresh) entries.push_back(index);
        stays.push_back(Event{EventKind::Stay, index, {}, {}});
    };
    std::size_t i = 0, j = 0;
    while (i < contacts.size() || j < overlaps.size()) {
        const bool haveContact = i < contacts.size();
        const bool haveOverlap = j < overlaps.size();
        const Overlap* o = haveOverlap ? &overlaps[j] : nullptr;
        Contact* c = haveContact ? &contacts[i] : nullptr;
        if (c && (!o || keyLess(c->ka, c->kb, o->a->serial, o->b->serial))) {
            exits.push_back(Event{EventKind::Exit, kNoContact, c->sa, c->sb});
            ++i;
        } else if (o && (!c || keyLess(o->a->serial, o->b->serial, c->ka, c->kb))) {
            keep(Contact{o->a, o->b, o->a->serial, o->b->serial, sideOf(*o->a), sideOf(*o->b)},
                 true);
            ++j;
        } else {
            // Still touching; the sides follow a box that changed bodies meanwhile.
            if (c->sa.body.get() != (c->a->owner ? c->a->owner->component : nullptr))
                c->sa = sideOf(*c->a);
            if (c->sb.body.get() != (c->b->owner ? c->b->owner->component : nullptr))
                c->sb = sideOf(*c->b);
            keep(std::move(*c), false);
            ++i;
            ++j;
        }
    }
    contacts.swap(nextContacts);
    for (Event& e : exits) events.push_back(std::move(e));
    for (std::size_t index : entries) events.push_back(Event{EventKind::Enter, index, {}, {}});
    for (Event& e : stays) events.push_back(std::move(e));
}

// Reactions may switch boxes off, hide objects or move bodies while this runs: a contact
// that a reaction ends gets none of its remaining events of this step, and its exit comes
// with the next step's events.
void PhysicsWorld::Impl::dispatch() {
    for (std::size_t k = 0; k < events.size(); ++k) {
        const Event& e = events[k];
        if (e.kind == EventKind::Exit) {
            const bool quiet = held(e.a, e.b);
            deliver(e.kind, e.a, e.b, quiet);
            deliver(e.kind, e.b, e.a, quiet);
            continue;
        }
        Contact& c = contacts[e.contact];
        if (c.dead) continue;
        if (e.kind == EventKind::Enter) c.entered = true;
        const Side a = c.sa, b = c.sb;  // c may die during the first delivery
        const bool quiet = held(a, b);
        deliver(e.kind, a, b, quiet);
        deliver(e.kind, b, a, quiet);
    }
    events.clear();
}

bool PhysicsWorld::inContact(const SceneObject& subject, const Component& volume) const {
    return std::any_of(impl_->contacts.begin(), impl_->contacts.end(), [&](const Contact& c) {
        return !c.dead && c.entered && pairOf(c.sa, c.sb, subject, volume);
    });
}

void PhysicsWorld::holdReports(Component& subject, Component& volume) {
    impl_->heldPairs.emplace_back(&subject, &volume);
}

void PhysicsWorld::releaseReports(const Component& subject, const Component& volume) {
    std::erase_if(impl_->heldPairs, [&](const auto& pair) {
        const Component* s = pair.first.get();
        const Component* v = pair.second.get();
        return !s || !v || (s == &subject && v == &volume);
    });
}

// A box that leaves the world ends its contacts; those already entered owe an exit.
void PhysicsWorld::Impl::endContactsOf(const ColliderRecord& gone) {
    for (Contact& c : contacts) {
        if (c.dead || (c.a != &gone && c.b != &gone)) continue;
        c.dead = true;
        if (c.entered) pendingExits.push_back(Event{EventKind::Exit, kNoContact, c.sa, c.sb});
    }
}

}  // namespace engine
