#pragma once
// A component's reference to a scene object (ObjectRef) or to a component on one
// (ComponentRef), as the scene data or a script sets it, that
// knows when its object is destroyed. Box2D's ids carry a generation for the same reason: a
// reference read after its object has gone is a clear error that names the object, never a
// read of freed memory. Unset, it reads as nullptr, as a raw pointer would; set, it reads as
// the object's pointer, so the steps that take a `SceneObject*` take it as it is.

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class SceneObject;

// What a destroyed object leaves for the references that outlive it.
struct ObjectLife {
    bool destroyed = false;
    std::string path;  // the object's path when it went
};

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}     // NOLINT(google-explicit-constructor)
    ObjectRef(SceneObject* object);  // NOLINT(google-explicit-constructor)

    // nullptr when unset; throws engine::Error naming the object once it is destroyed.
    SceneObject* get() const {
        if (life_ && life_->destroyed) throwDestroyed();
        return object_;
    }
    operator SceneObject*() const { return get(); }  // NOLINT(google-explicit-constructor)
    // Throws engine::Error when unset, as well as when destroyed.
    SceneObject* operator->() const;
    SceneObject& operator*() const { return *operator->(); }

    // Equal when they read as the same object (or both unset); comparing reads them.
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ObjectRef& a, const SceneObject* b) { return a.get() == b; }
    friend bool operator==(const ObjectRef& a, SceneObject* b) { return a.get() == b; }
    friend bool operator==(const ObjectRef& a, std::nullptr_t) { return a.get() == nullptr; }

    // Whether it names an object that has been destroyed since; reading it would throw.
    bool destroyed() const { return life_ && life_->destroyed; }

private:
    [[noreturn]] void throwDestroyed() const;

    SceneObject* object_ = nullptr;
    std::shared_ptr<const ObjectLife> life_;
};

[[noreturn]] void throwUnsetReference(const char* what);

// A component's reference to another component (a camera, a slider, an audio source), as the
// scene data sets it by naming the object that carries it. A component goes only with its
// object, so the reference watches the object: read after it has gone, it throws
// engine::Error naming the object.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    ComponentRef(T* component)       // NOLINT(google-explicit-constructor)
        : component_(component), object_(component ? &component->object() : nullptr) {}

    T* get() const {
        (void)object_.get();  // throws once the object has gone
        return component_;
    }
    operator T*() const { return get(); }  // NOLINT(google-explicit-constructor)
    T* operator->() const {
        T* component = get();
        if (!component) throwUnsetReference("component");
        return component;
    }
    T& operator*() const { return *operator->(); }

    friend bool operator==(const ComponentRef& a, const ComponentRef& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const ComponentRef& a, const T* b) { return a.get() == b; }
    friend bool operator==(const ComponentRef& a, T* b) { return a.get() == b; }
    friend bool operator==(const ComponentRef& a, std::nullptr_t) { return a.get() == nullptr; }

    bool destroyed() const { return object_.destroyed(); }

private:
    T* component_ = nullptr;
    ObjectRef object_;
};

}  // namespace engine
