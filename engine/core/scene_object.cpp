/*
 * Keeps an object's place in the tree, its transform, its active state and its components. The
 * local transform is what is stored; world() derives the world pose when asked and caches it, and
 * the local setters end in touchTransform(), which drops that cache and lists the object with its
 * scene. Activation runs down the tree through refreshActivation(), which leaves the components'
 * hooks to the scene's refresh(). Destruction is only requested here and carried out by the scene.
 */
#include "engine/core/scene_object.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name_)
    : name(std::move(name_)), scene_(&scene) {}

// An object that goes without its scene marking it (a scene torn down as a whole) leaves its
// name, as its parents may be gone already.
SceneObject::~SceneObject() {
    // Otherwise the scene's list of moved objects would keep a pointer to freed memory.
    if (movePending_) scene_->forgetMoved(*this);
    if (life_ && !life_->destroyed) *life_ = {.destroyed = true, .path = name};
}

// The scene remembers each moved object once, so that whoever follows transforms (the
// physics world) looks only at what moved, not at every object every step.
void SceneObject::touchTransform() {
    // Counts this object's own changes only; a moved parent does not raise the number of its
    // children.
    ++transformVersion_;
    forgetWorld();
    if (movePending_) return;
    movePending_ = true;
    scene_->movedObjects_.push_back(this);
}

std::shared_ptr<const ObjectLife> SceneObject::life() const {
    // Made on first request, so an object that nothing refers to has no record.
    if (!life_) life_ = std::make_shared<ObjectLife>();
    return life_;
}

void SceneObject::recordDestroyed() {
    // Written into the shared record, so all references see it at once. The destructor then finds
    // it marked and keeps this full path.
    if (life_ && !life_->destroyed) *life_ = {.destroyed = true, .path = path()};
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivation();
}

// Brings this object and everything below it in line with its own flag and its parent's
// state. Hooks may show or hide objects while this runs; every decision reads the state
// afresh, so nested changes settle without being undone.
void SceneObject::refreshActivation() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool should = activeSelf_ && parentActive;
    // What is below depends on this state and on its own flags, so when the state has not changed
    // the whole branch can be skipped.
    if (should == activeInHierarchy_) return;
    // Set before the hooks, so that a nested call sees the new state.
    activeInHierarchy_ = should;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        scene_->refresh(c);
        // Also ends the sequences of disabled components, which get no onDisable() from refresh().
        // The flag is read again because a hook may have shown the object.
        if (!activeInHierarchy_) c.stopAllSequences();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActivation();
}

SceneObject& SceneObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw Error("object '" + path() + "' has " + std::to_string(children_.size()) +
                    " children; there is no child " + std::to_string(index));
    return *children_[index];
}

Component& SceneObject::component(std::size_t index) const {
    if (index >= components_.size())
        throw Error("object '" + path() + "' has " + std::to_string(components_.size()) +
                    " components; there is no component " + std::to_string(index));
    return *components_[index];
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    // Starts at the parent, so an object is not its own descendant; callers that must rule that
    // out test for it separately.
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (newParent == this || (newParent && newParent->isDescendantOf(*this)))
        throw Error("cannot put '" + path() + "' under '" + newParent->path() +
                    "': that is the object itself or one of its children");
    if (newParent && &newParent->scene() != scene_)
        throw Error("cannot put '" + path() + "' under '" + newParent->path() +
                    "': it belongs to another scene");
    // Read before the links change, while the old parents still define the pose.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = newParent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
    ++scene_->structureVersion_;
    // The cached pose came from the old parent, and so did those of everything below.
    forgetWorld();

    if (keepWorldPose) {
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // An axis on which the new parent has scale 0 cannot be divided out and takes the world
        // scale as it is. Otherwise a world scale of 6 under a parent of scale 2 gives a local 3.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        setPose(worldPosition, worldRotation);
    }
    // Needed without keepWorldPose too: the local values stay, but the new parent gives them
    // another world pose.
    touchTransform();
    // Last, so that hooks find the object fully in its new place.
    refreshActivation();
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touchTransform();
}
void SceneObject::setLocalRotation(Quat r) {
    // Kept at unit length, so that rounding from repeated products does not build up.
    localRotation_ = r.normalized();
    touchTransform();
}
void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    touchTransform();
}

const SceneObject::WorldPose& SceneObject::world() const {
    if (worldKnown_) return world_;
    if (!parent_) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        // Asking the parent first means a known pose has known poses all the way up, which
        // forgetWorld() relies on. A parent at x 10 with scale 2 and no rotation puts a child at
        // local x 1 at world x 12.
        const WorldPose& p = parent_->world();
        world_ = {p.position + p.rotation.rotate(scale(p.scale, localPosition_)),
                  (p.rotation * localRotation_).normalized(), scale(p.scale, localScale_)};
    }
    worldKnown_ = true;
    return world_;
}

void SceneObject::forgetWorld() {
    // If this pose is unknown, those below are unknown too, so the walk can stop here.
    if (!worldKnown_) return;
    worldKnown_ = false;
    for (SceneObject* c : children_) c->forgetWorld();
}

Vec3 SceneObject::position() const {
    return world().position;
}

Quat SceneObject::rotation() const {
    return world().rotation;
}

// The per-axis product of the scales up the tree. Rotations between them are left out, so under a
// turned parent with uneven scale it is only approximate.
Vec3 SceneObject::lossyScale() const {
    return world().scale;
}

void SceneObject::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    const Vec3 s = parent_->lossyScale();
    // Undoes the steps of world() in reverse: offset, then rotation, then scale. World x 12 under
    // a parent at 10 with scale 2 gives local x 1.
    const Vec3 unrotated = parent_->rotation().inverse().rotate(world - parent_->position());
    // On an axis with scale 0 every local value lands on the same spot, so 0 is used.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    setLocalPosition(
        {safeDiv(unrotated.x, s.x), safeDiv(unrotated.y, s.y), safeDiv(unrotated.z, s.z)});
}

void SceneObject::setRotation(Quat world) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

void SceneObject::setPose(Vec3 worldPosition, Quat worldRotation) {
    setPosition(worldPosition);
    setRotation(worldRotation);
}

Component& SceneObject::addComponent(const TypeInfo& type) {
    auto owned = type.create();
    // Sets type_ beforehand, so attach() does not look up the void it is given.
    owned->type_ = &type;
    Component& ref = *owned;
    attach(std::move(owned), typeid(void));
    return ref;
}

void SceneObject::attach(std::unique_ptr<Component> component, const std::type_info& type) {
    Component& c = *component;
    if (!c.type_) c.type_ = &TypeRegistry::global().get(type);
    // Checked before anything is linked, so a mismatch leaves the object unchanged and frees the
    // component.
    if (!c.type_->isInstance(c))  // addComponent(TypeInfo) passes void: the info came with it
        throw Error("component on '" + path() + "' does not match its type " + c.type_->name);
    c.object_ = this;
    c.serial_ = static_cast<std::uint32_t>(scene_->engine().nextSerial());
    components_.push_back(std::move(component));
    ++scene_->structureVersion_;
    scene_->registerComponent(c);
    // In a live scene with an active object, awake() and onEnable() run right here, before the
    // caller can fill in any fields.
    scene_->refresh(c);
}

void SceneObject::throwMissing(const std::type_info& type) const {
    throw Error("object '" + path() + "' has no " + TypeRegistry::global().nameOf(type) +
                " component");
}

// Trigger reactions reach every component of an active object, enabled or not, so that a
// switched-off behaviour can be switched on by what touches it.
void SceneObject::sendTriggerEnter(Component& other) {
    // The active flag is read at each turn: a reaction that hides the object keeps the remaining
    // components from hearing this event.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        if (components_[i]->awoken_ && !components_[i]->destroyed_)
            components_[i]->onTriggerEnter(other);
}
void SceneObject::sendTriggerStay(Component& other) {
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        if (components_[i]->awoken_ && !components_[i]->destroyed_)
            components_[i]->onTriggerStay(other);
}
void SceneObject::sendTriggerExit(Component& other) {
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
        if (components_[i]->awoken_ && !components_[i]->destroyed_)
            components_[i]->onTriggerExit(other);
}

void SceneObject::destroy() {
    // Only queues the object; it stays valid until the scene's flushDestroys().
    scene_->queueDestroy(*this);
}

}  // namespace engine
