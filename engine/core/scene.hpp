#pragma once
// A scene: the objects it owns, the per-hook lists of its components in execution order,
// and the systems (such as the physics world) that live and die with it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/scene_object.hpp"

namespace engine {

class Engine;

// Something that lives with a scene and takes part in its fixed step, after the components'
// fixed hooks: the physics world steps and reports its trigger events here.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void fixedStep(float dt) = 0;
};

class Scene {
public:
    Scene(Engine& engine, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }
    // A live scene runs its components' hooks; a scene being built or loaded does not yet.
    bool live() const { return live_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies an object and everything below it; references inside the copy that pointed into
    // the original now point to the matching objects and components of the copy.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Moves whenever an object is created, re-parented, given a component or destroyed: a
    // reader that keeps its own picture of the tree (the campaign's screen check) takes it
    // again only when this moved.
    std::uint64_t structureVersion() const { return structureVersion_; }
    std::size_t objectCount() const { return objects_.size(); }
    // Finds "Root/Child/Grandchild" by names; nullptr when nothing matches.
    SceneObject* findPath(std::string_view path) const;

    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !o->destroyPending())
                    out.push_back(t);
        return out;
    }
    template <class T>
    T* findFirst() const {
        for (const auto& o : objects_)
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !o->destroyPending()) return t;
        return nullptr;
    }

    // The system of type S, created on first use.
    template <class S>
    S& system() {
        auto& slot = systems_[typeid(S)];
        if (!slot) {
            slot = std::make_unique<S>(*this);
            systemOrder_.push_back(slot.get());
        }
        return static_cast<S&>(*slot);
    }
    template <class S>
    S* findSystem() const {
        auto it = systems_.find(typeid(S));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // Objects whose own transform changed (moved, turned, scaled or re-parented) since the
    // last call, each once, in the order they first changed; the list empties. A moved
    // parent stands for everything below it. The physics world is the one taker.
    void takeMovedObjects(std::vector<SceneObject*>& into);

    // --- driven by the engine's frame ------------------------------------------------------
    void activate();  // goes live: creation and enable steps of everything active
    void unload();    // disables everything, ends its sequences, destroys its objects
    void runStarts();
    void runFixedUpdates();
    void runSystems(float dt);
    void runUpdates();
    void runLateUpdates();
    void flushDestroys();

private:
    friend class SceneObject;
    friend class Component;

    struct HookList {
        std::vector<Component*> items;
        bool dirty = false;
        void add(Component* c) {
            items.push_back(c);
            dirty = true;
        }
        void sortIfDirty();
    };

    void registerComponent(Component& c);
    void refresh(Component& c);  // brings c's awake/enable state in line with its object
    void queueStart(Component& c);
    void queueDestroy(SceneObject& o);
    void destroyNow(SceneObject& o);
    void retire(Component& c);
    void bury(Component& c);
    void forgetMoved(const SceneObject& o);
    void forgetAllMoved();

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    HookList updates_, lateUpdates_, fixedUpdates_;
    std::vector<Component*> pendingStarts_;
    std::vector<SceneObject*> pendingDestroys_;
    std::vector<SceneObject*> movedObjects_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    std::uint64_t structureVersion_ = 0;
    bool live_ = false;
    bool unloading_ = false;
};

}  // namespace engine
