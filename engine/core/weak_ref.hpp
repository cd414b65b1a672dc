#pragma once
// References to components that know when their target is gone.
//
// Every component owns a small life token; a WeakRef holds the pointer together with a weak
// view of that token. Once the component is destroyed (its object destroyed, or its scene
// unloaded) the token expires and the reference reads absent, although nobody cleared it.

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/error.hpp"

namespace engine {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { reset(target); }  // NOLINT(google-explicit-constructor)

    void reset(T* target = nullptr) {
        ptr_ = target;
        alive_ = target ? target->lifeToken() : std::weak_ptr<const void>{};
    }

    bool alive() const { return ptr_ != nullptr && !alive_.expired(); }
    explicit operator bool() const { return alive(); }
    T* get() const { return alive() ? ptr_ : nullptr; }

    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }

private:
    T* checked() const {
        if (!alive())
            throw Error(std::string("reference to a ") + typeid(T).name() +
                        " that is absent (never set, or its scene is gone)");
        return ptr_;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const void> alive_;
};

// The published self-reference of a component class: the last component of the class that
// published itself, absent once that component's scene has unloaded or its object has gone.
template <class T>
class Published : public WeakRef<T> {
public:
    void publish(T& self) { this->reset(&self); }
};

}  // namespace engine
