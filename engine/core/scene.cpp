/*
 * Carries a scene from building to teardown. The awake, enable and disable hooks are decided in
 * refresh(), which also queues first starts for runStarts(); the update passes then walk sorted
 * hook lists. Destruction is put off: queueDestroy() lists an object, and flushDestroys() later
 * hands it to destroyNow(), which retires a whole round of components before burying them, as
 * unload() does for the entire scene. objects_ alone owns the objects, while the other lists hold
 * plain pointers into it, so an object has to leave them as it goes.
 */
#include "engine/core/scene.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/core/engine.hpp"

namespace engine {

// A new scene is not live, so objects and components can be added and filled in without a hook
// running until activate().
Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Only a live scene has hooks to run on the way out; one that was never activated is simply
    // freed.
    if (live_) unload();
    // Clears the moved flags first, so that no object's destructor searches the list for itself.
    forgetAllMoved();
    // Objects go before systems: a body leaves its physics world while the world stands.
    roots_.clear();
    objects_.clear();
    systemOrder_.clear();
    systems_.clear();
}

SceneObject& Scene::createObject(std::string objectName, SceneObject* parent) {
    if (parent && &parent->scene() != this)
        throw Error("cannot create '" + objectName + "' under '" + parent->path() +
                    "' of another scene");
    // Each object has its own allocation, so the reference returned stays good when objects_
    // grows.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(objectName)));
    SceneObject& o = *objects_.back();
    o.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&o);
    ++structureVersion_;
    // Comes after parent_ is set, because the object's active state is worked out from its
    // parent's.
    o.refreshActivation();
    return o;
}

// Goes down one level per name: "A/B" looks for "A" among the roots, then "B" among its children.
// The first sibling with the name wins, and one waiting for destruction is passed over, which
// hides what is below it too. An empty path gives nullptr, and "A/" reads as "A".
SceneObject* Scene::findPath(std::string_view path) const {
    const std::vector<SceneObject*>* level = &roots_;
    SceneObject* found = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        found = nullptr;
        for (SceneObject* o : *level)
            if (o->name == part && !o->destroyPending()) {
                found = o;
                break;
            }
        if (!found) return nullptr;
        level = &found->children_;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return found;
}

// --- components ---------------------------------------------------------------------------

void Scene::HookList::sortIfDirty() {
    if (!dirty) return;
    // The serial settles equal orders, since std::sort does not keep them in place. Order 5 with
    // serial 1, order 0 with serial 9 and order 0 with serial 4 run as serials 4, 9, 1.
    std::sort(items.begin(), items.end(), [](const Component* a, const Component* b) {
        const int oa = a->type().executionOrder, ob = b->type().executionOrder;
        return oa != ob ? oa < ob : a->serial_ < b->serial_;
    });
    dirty = false;
}

// Listing depends on the type alone, not on whether the component is enabled; dispatch() asks
// runsSteps() at each pass.
void Scene::registerComponent(Component& c) {
    if (c.type().hasUpdate) updates_.add(&c);
    if (c.type().hasLateUpdate) lateUpdates_.add(&c);
    if (c.type().hasFixedUpdate) fixedUpdates_.add(&c);
}

void Scene::refresh(Component& c) {
    if (!live_ || c.destroyed_ || unloading_) return;
    SceneObject& o = c.object();
    if (o.activeInHierarchy() && !c.awoken_) {
        // Set before the call, so that a refresh from inside awake() does not wake the component
        // twice.
        c.awoken_ = true;
        c.awake();
    }
    // Worked out after awake(), which may have hidden the object or disabled the component.
    const bool want = o.activeInHierarchy() && c.enabled_ && !c.destroyed_;
    if (want == c.enabledState_) return;
    // Recorded before the hook runs, so that a nested refresh() compares against the new state and
    // does not repeat the hook.
    c.setEnabledState(want);
    if (want) {
        if (!c.started_) queueStart(c);
        c.onEnable();
    } else {
        c.onDisable();
    }
}

// The flag keeps a component in the queue once, even if it is disabled and enabled again before
// the starts run.
void Scene::queueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void Scene::activate() {
    if (live_) return;
    // Has to come before the loop below, because refresh() does nothing while the scene is not
    // live.
    live_ = true;
    std::vector<Component*> all;
    for (const auto& o : objects_)
        for (const auto& c : o->components()) all.push_back(c.get());
    // The stable sort keeps equal orders as they were collected: by object creation, then by place
    // on the object. It sorts a copy, as awake steps may create objects.
    std::stable_sort(all.begin(), all.end(), [](const Component* a, const Component* b) {
        return a->type().executionOrder < b->type().executionOrder;
    });
    for (Component* c : all) refresh(*c);
}

// Start steps run lowest execution order first. A start step may show objects whose
// components then start in the same pass, as a truck shown by the level manager does.
void Scene::runStarts() {
    std::vector<Component*> batch;
    while (!pendingStarts_.empty()) {
        // Starts queued by a start step land in the emptied list and form the next batch. One with
        // a lower order therefore still waits until the present batch is through.
        batch.swap(pendingStarts_);
        pendingStarts_.clear();
        std::sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            const int oa = a->type().executionOrder, ob = b->type().executionOrder;
            return oa != ob ? oa < ob : a->serial_ < b->serial_;
        });
        for (Component* c : batch) {
            // Cleared even when the start is skipped, so that a component disabled in the meantime
            // can be queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->destroyed_ || c->started_ || !c->enabledState_) continue;
            c->markStarted();
            c->start();
        }
        batch.clear();
    }
}

namespace {
// Walks a hook list by index: hooks may add components (appended, reached next frame when
// they have started), and removals wait for the end of the frame.
template <class Hook>
void dispatch(std::vector<Component*>& items, Hook hook) {
    // The count is fixed here: with 3 items and a hook that adds a fourth, the pass still ends
    // after the third.
    const std::size_t n = items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (c->runsSteps()) hook(*c);
    }
}
}  // namespace

void Scene::runFixedUpdates() {
    // Sorting happens before the walk and not during it; a component added by a hook leaves the
    // list dirty for the next pass.
    fixedUpdates_.sortIfDirty();
    dispatch(fixedUpdates_.items, [](Component& c) { c.fixedUpdate(); });
}

void Scene::runSystems(float dt) {
    // The size is read at each turn, so a system first asked for during this pass is stepped in it
    // as well.
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->fixedStep(dt);
}

void Scene::runUpdates() {
    updates_.sortIfDirty();
    dispatch(updates_.items, [](Component& c) { c.update(); });
}

void Scene::runLateUpdates() {
    lateUpdates_.sortIfDirty();
    dispatch(lateUpdates_.items, [](Component& c) { c.lateUpdate(); });
}

// --- destruction --------------------------------------------------------------------------

void Scene::queueDestroy(SceneObject& o) {
    // An object already marked is not listed again. Until flushDestroys() it stays in the tree,
    // but findPath(), findAll() and findFirst() leave it out.
    if (o.destroyPending_) return;
    pendingDestroys_.push_back(&o);
    o.destroyPending_ = true;
}

namespace {
// Lists the object itself first, then everything below it, parents before their children.
void collect(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (SceneObject* c : o.children()) collect(*c, out);
}

}  // namespace

// The last words of a component: disabled, its sequences and delayed calls ended, told that
// it goes, and its life token expired so that every reference to it reads absent. From the
// first of these on it starts nothing new: a sequence started in its last hooks would outlive
// it.
void Scene::retire(Component& c) {
    c.retired_ = true;
    // A component that is already disabled does not hear onDisable() a second time.
    if (c.enabledState_) {
        c.setEnabledState(false);
        c.onDisable();
    }
    c.stopAllSequences();
    c.cancelInvokes();
}

void Scene::bury(Component& c) {
    // A component that never woke is not told that it goes. The life token is dropped after this
    // hook, so references still work inside it.
    if (c.awoken_) c.onDestroy();
    c.stopAllSequences();
    c.cancelInvokes();
    c.destroyed_ = true;
    c.life_.reset();
}

namespace {
// Every component of these objects, taken before any hook runs: a hook may add objects or
// components, which would move the vectors being walked.
std::vector<Component*> componentsOf(const std::vector<SceneObject*>& objects) {
    std::vector<Component*> all;
    for (const SceneObject* o : objects)
        for (const auto& c : o->components()) all.push_back(c.get());
    return all;
}
}  // namespace

void Scene::destroyNow(SceneObject& root) {
    std::vector<SceneObject*> doomed;
    std::vector<Component*> done;
    // Hooks may add children or components to what goes; they go too, in further rounds.
    for (;;) {
        doomed.clear();
        collect(root, doomed);
        std::vector<Component*> round;
        // Components handled in earlier rounds are still attached, so done filters them out; the
        // loop ends when a round finds nobody new.
        for (Component* c : componentsOf(doomed))
            if (std::find(done.begin(), done.end(), c) == done.end()) round.push_back(c);
        if (round.empty()) break;
        for (SceneObject* o : doomed) o->destroyPending_ = true;
        // The whole round is disabled before the first onDestroy(), so no component hears its end
        // while another of the round is still enabled.
        for (Component* c : round) retire(*c);
        for (Component* c : round) bury(*c);
        done.insert(done.end(), round.begin(), round.end());
    }
    // Has to run while the parents still exist, because the recorded path is built by climbing
    // them.
    for (SceneObject* o : doomed) o->recordDestroyed();
    ++structureVersion_;
    auto& siblings = root.parent_ ? root.parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
    // The lists are purged before objects_ below, since this test reads components that are freed
    // with their objects.
    auto gone = [](const Component* c) { return c->destroyed_; };
    std::erase_if(updates_.items, gone);
    std::erase_if(lateUpdates_.items, gone);
    std::erase_if(fixedUpdates_.items, gone);
    std::erase_if(pendingStarts_, gone);
    std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& o) {
        return std::find(doomed.begin(), doomed.end(), o.get()) != doomed.end();
    });
}

void Scene::flushDestroys() {
    while (!pendingDestroys_.empty()) {
        std::vector<SceneObject*> batch;
        // Swapped out, so that objects queued by the hooks form another batch, which this same
        // flush also takes.
        batch.swap(pendingDestroys_);
        for (SceneObject* o : batch) {
            // A child destroyed together with its parent is already gone.
            const bool stillHere = std::any_of(objects_.begin(), objects_.end(),
                                               [&](const auto& p) { return p.get() == o; });
            // Only addresses are compared above, because o may be freed: with a parent and its
            // child both queued, destroying the parent takes the child, and the child's entry is
            // skipped.
            if (stillHere) destroyNow(*o);
        }
    }
}

void Scene::unload() {
    if (!live_) return;
    unloading_ = true;  // from here on nothing wakes: refresh() leaves every component be
    std::vector<SceneObject*> everything;
    for (const auto& o : objects_) everything.push_back(o.get());
    // Taken as a copy before the hooks run, and used for both passes, so that all components are
    // disabled before any is destroyed.
    const std::vector<Component*> all = componentsOf(everything);
    for (Component* c : all) retire(*c);
    for (Component* c : all) bury(*c);
    live_ = false;
    pendingStarts_.clear();
    // These objects go with the rest below, and their entries would otherwise dangle.
    pendingDestroys_.clear();
    updates_.items.clear();
    lateUpdates_.items.clear();
    fixedUpdates_.items.clear();
    // Done for all objects before any is freed, as each path is read through the parents.
    for (SceneObject* o : everything) o->recordDestroyed();
    forgetAllMoved();
    roots_.clear();
    objects_.clear();
}

void Scene::takeMovedObjects(std::vector<SceneObject*>& into) {
    into.clear();
    // The caller's old buffer becomes the scene's next list, so its storage is reused.
    into.swap(movedObjects_);
    // Without this, touchTransform() would take the object as still listed and its next move would
    // be missed.
    for (SceneObject* o : into) o->movePending_ = false;
}

void Scene::forgetMoved(const SceneObject& o) {
    std::erase(movedObjects_, &o);
}

// Everything goes at once: no object needs to find itself in the list on its way out.
void Scene::forgetAllMoved() {
    for (SceneObject* o : movedObjects_) o->movePending_ = false;
    movedObjects_.clear();
}

// --- copies -------------------------------------------------------------------------------

namespace {
struct CopyMap {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    // Swaps references to originals for their copies, singly or within lists, and passes other
    // values through. A field that points to a child of the original gets the child's copy; one
    // that points outside the copied tree stays as it is, and so does null.
    FieldValue remap(const FieldValue& v) const {
        if (auto* o = std::get_if<SceneObject*>(&v)) return mapObject(*o);
        if (auto* c = std::get_if<Component*>(&v)) return mapComponent(*c);
        if (auto* list = std::get_if<std::vector<SceneObject*>>(&v)) {
            std::vector<SceneObject*> out;
            for (SceneObject* o : *list) out.push_back(mapObject(o));
            return out;
        }
        if (auto* list = std::get_if<std::vector<Component*>>(&v)) {
            std::vector<Component*> out;
            for (Component* c : *list) out.push_back(mapComponent(c));
            return out;
        }
        return v;
    }
    SceneObject* mapObject(SceneObject* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* mapComponent(Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

// Copies one object with its tag and local transform, without components or children; the loop in
// instantiate() goes down the tree.
SceneObject& copyTree(Scene& scene, const SceneObject& original, SceneObject* parent,
                      CopyMap& map) {
    SceneObject& copy = scene.createObject(original.name, parent);
    map.objects[&original] = &copy;
    copy.tag = original.tag;
    copy.setLocalPosition(original.localPosition());
    copy.setLocalRotation(original.localRotation());
    copy.setLocalScale(original.localScale());
    return copy;
}
}  // namespace

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    // A copy placed inside its own original would be found by the walk below and copied again
    // without end.
    if (parent && (parent == &original || parent->isDescendantOf(original)))
        throw Error("cannot copy '" + original.path() + "' into '" + parent->path() +
                    "': that is the original itself or one of its children");
    CopyMap map;
    // The copy is built switched off and switched on at the end, so that its components wake
    // with every field already filled in.
    SceneObject& root = createObject(original.name + "(Clone)", parent);
    root.activeSelf_ = false;
    root.refreshActivation();
    map.objects[&original] = &root;
    root.tag = original.tag;
    root.setLocalScale(original.localScale());
    // The scale is copied as local but the pose as world. Under a parent of scale 2, a copy of
    // local scale 1 comes out twice as large, yet stands where the original stands.
    root.setPose(original.position(), original.rotation());

    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs{{&original, &root}};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Copied out of the vector, because emplace_back below may move its storage.
        auto [from, to] = pairs[i];
        if (i > 0) to->activeSelf_ = from->activeSelf();
        // Added in the original's order, so that index k names the same component on both sides in
        // the second pass.
        for (const auto& c : from->components())
            map.components[c.get()] = &to->addComponent(c->type());
        for (const SceneObject* child : from->children())
            pairs.emplace_back(child, &copyTree(*this, *child, to, map));
    }
    // Fields wait for this second pass because they may refer to objects further down, which have
    // entries in the map only once the whole tree is built.
    for (const auto& [from, to] : pairs) {
        for (std::size_t k = 0; k < from->components().size(); ++k) {
            const Component& src = *from->components()[k];
            Component& dst = *to->components()[k];
            dst.enabled_ = src.enabled();
            for (const FieldInfo& f : src.type().fields) f.set(dst, map.remap(f.get(src)));
        }
    }
    for (std::size_t i = 1; i < pairs.size(); ++i) pairs[i].second->refreshActivation();
    // For an active original this wakes the copy from the root down, if the scene is live and the
    // parent active. For an inactive one nothing happens, and the copy sleeps until it is shown.
    root.setActive(original.activeSelf());
    return root;
}

}  // namespace engine
