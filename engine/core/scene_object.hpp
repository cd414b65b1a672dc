#pragma once
// An object of a scene: name, tag, activation, transform, children and components.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/error.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/math/quat.hpp"

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    std::string name;
    std::string tag;

    Scene& scene() const { return *scene_; }

    // --- activation ------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    // Active itself and all its parents are: only then do its components run.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    // --- hierarchy -------------------------------------------------------------------------
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const;  // throws engine::Error outside the list
    const std::vector<SceneObject*>& children() const { return children_; }
    // Re-parents (nullptr: to the scene root). By default the world pose stays as it was.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    bool isDescendantOf(const SceneObject& other) const;
    // "Root/Child/Grandchild", for messages.
    std::string path() const;

    // --- transform -------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 worldPosition);
    void setRotation(Quat worldRotation);
    void setPose(Vec3 worldPosition, Quat worldRotation);
    // Counts every change to this object's own transform; physics uses it to notice a body
    // that a script moved.
    std::uint64_t transformVersion() const { return transformVersion_; }

    // --- components ------------------------------------------------------------------------
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned), typeid(T));
        return ref;
    }
    Component& addComponent(const TypeInfo& type);

    // The first component of kind T, or nullptr.
    template <class T>
    T* find() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // The first component of kind T; throws engine::Error naming the object when it has none.
    template <class T>
    T& get() const {
        if (T* t = find<T>()) return *t;
        throwMissing(typeid(T));
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const;  // throws engine::Error outside the list
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the trigger hook on every enabled component of this object.
    void sendTriggerEnter(Component& other);
    void sendTriggerStay(Component& other);
    void sendTriggerExit(Component& other);

    // Destroys this object and its children at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    // The record that ObjectRef watches; made when a reference first asks for it, and marked
    // destroyed (with the object's path) when the object goes.
    std::shared_ptr<const ObjectLife> life() const;

private:
    friend class Scene;

    void attach(std::unique_ptr<Component> component, const std::type_info& type);
    [[noreturn]] void throwMissing(const std::type_info& type) const;
    void refreshActivation();
    void touchTransform();

    // The world pose, kept until this object's or a parent's transform changes: a moved
    // object forgets its own and its children's. Whenever an object's is kept, so are its
    // parents', so forgetting stops at the first child that has none.
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const WorldPose& world() const;
    void forgetWorld();
    // Marks the life record destroyed, while the parents still stand to give the path.
    void recordDestroyed();

    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t transformVersion_ = 0;
    mutable std::shared_ptr<ObjectLife> life_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool movePending_ = false;
    mutable bool worldKnown_ = false;
    mutable WorldPose world_{};
};

}  // namespace engine
