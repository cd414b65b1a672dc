#pragma once
// Reflection for components: every component type registers once, with its name, execution
// order, fields, operations and named sequences. Scene files fill fields through it, buttons
// and the scenario runner call operations through it, and tests read fields through it.
//
//     TC_COMPONENT(GameManager, "GameManager") {
//         type.order(10)
//             .field("panels", &GameManager::panels)
//             .op("Fail", &GameManager::Fail)
//             .sequence("FailWait", &GameManager::FailWait);
//     }

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/error.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/timed_sequence.hpp"
#include "engine/core/weak_ref.hpp"
#include "engine/math/quat.hpp"

namespace engine {

class Component;
class Engine;
class SceneObject;
template <class T>
class TypeBuilder;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    FloatList,
    IntList,
    StringList,
    Vec3List,
    Object,         // SceneObject*
    ObjectList,     // std::vector<SceneObject*>
    Component,      // a pointer to a component type; the scene names the object carrying it
    ComponentList,  // std::vector of such pointers
};

const char* toString(FieldKind kind);

using FieldValue =
    std::variant<std::monostate, bool, int, float, std::string, Vec3, std::vector<float>,
                 std::vector<int>, std::vector<std::string>, std::vector<Vec3>, SceneObject*,
                 std::vector<SceneObject*>, Component*, std::vector<Component*>>;

struct FieldFlags {
    bool required = false;  // a reference that must be set
    bool perLevel = false;  // a list with one entry per level of the scene
    std::string assetDir;   // a string naming a file under content/<assetDir>/
    // A missing asset is a problem to `truckcity validate`, while the game plays on without it:
    // the window draws a stand-in (a shape's model: its own solid) and says so.
    bool assetHasStandIn = false;
};

struct FieldInfo {
    std::string name;
    FieldKind kind{};
    FieldFlags flags;
    std::type_index referredType = typeid(void);  // for Component and ComponentList
    std::vector<std::string> words;               // a string that must be one of these (empty: any)
    std::size_t entries = 0;  // a list that must hold exactly this many (0: any)
    std::function<FieldValue(const Component&)> get;
    // Throws engine::Error when the value has the wrong kind or names the wrong component.
    std::function<void(Component&, const FieldValue&)> set;
};

struct OperationInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call;
};

struct SequenceInfo {
    std::string name;
    std::function<TimedSequence(Component&)> make;
    std::any member;  // the member function pointer, to find the name of a sequence by reference
};

// A rule across a component's fields that the loader checks once they are filled (a list that
// must be at least as long as another); `problem` says what is wrong, or nothing.
struct CheckInfo {
    std::string field;  // the field the problem is reported on
    std::function<std::optional<std::string>(const Component&)> problem;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<SequenceInfo> sequences;
    std::vector<CheckInfo> checks;
    // The component the type publishes (its `instance`), or nullptr while none is live; empty
    // for types that publish nothing. Tools that name a component by its class ask this first.
    std::function<Component*(const Engine&)> published;
    // Which hooks the type overrides: the scene keeps per-hook lists of only those.
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
    const SequenceInfo* sequence(std::string_view n) const;
};

class TypeRegistry {
public:
    static TypeRegistry& global();

    template <class T>
    bool add(std::string name, void (*describe)(TypeBuilder<T>&));

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo& get(std::type_index type) const;  // throws when not registered
    template <class T>
    const TypeInfo& get() const {
        return get(typeid(T));
    }
    std::vector<const TypeInfo*> all() const;

    // The registered name of a type, or its C++ name when it is not registered.
    std::string nameOf(std::type_index type) const;

private:
    TypeInfo& insert(TypeInfo info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
template <class M>
struct FieldTraits;
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<std::vector<float>> {
    static constexpr FieldKind kind = FieldKind::FloatList;
};
template <>
struct FieldTraits<std::vector<int>> {
    static constexpr FieldKind kind = FieldKind::IntList;
};
template <>
struct FieldTraits<std::vector<std::string>> {
    static constexpr FieldKind kind = FieldKind::StringList;
};
template <>
struct FieldTraits<std::vector<Vec3>> {
    static constexpr FieldKind kind = FieldKind::Vec3List;
};
// A field naming a scene object is an ObjectRef (a list of them, std::vector<ObjectRef>), never
// a raw pointer: a reference must know when its object has gone.

[[noreturn]] void throwWrongKind(const std::string& field, FieldKind expected,
                                 const FieldValue& got);
[[noreturn]] void throwWrongComponent(const std::string& field, std::type_index expected,
                                      const Component& got);
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The field added last takes only these words / exactly this many entries.
    TypeBuilder& oneOf(std::vector<std::string> words) {
        info_.fields.back().words = std::move(words);
        return *this;
    }
    TypeBuilder& entries(std::size_t count) {
        info_.fields.back().entries = count;
        return *this;
    }

    // Lower orders run their steps first within a scene.
    TypeBuilder& order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }

    template <class M>
    TypeBuilder& field(std::string name, M T::*member, FieldFlags flags = {}) {
        FieldInfo f;
        f.name = std::move(name);
        f.flags = std::move(flags);
        if constexpr (IsComponentRef<M>::value) {
            using C = typename IsComponentRef<M>::Element;
            f.kind = FieldKind::Component;
            f.referredType = typeid(C);
            f.get = [member](const Component& c) -> FieldValue {
                return static_cast<Component*>((static_cast<const T&>(c).*member).get());
            };
            f.set = [member, n = f.name](Component& c, const FieldValue& v) {
                static_cast<T&>(c).*member = castComponent<C>(n, v);
            };
        } else if constexpr (std::is_same_v<M, ObjectRef>) {
            f.kind = FieldKind::Object;
            f.get = [member](const Component& c) -> FieldValue {
                return (static_cast<const T&>(c).*member).get();
            };
            f.set = [member, n = f.name](Component& c, const FieldValue& v) {
                const auto* o = std::get_if<SceneObject*>(&v);
                if (!o) detail::throwWrongKind(n, FieldKind::Object, v);
                static_cast<T&>(c).*member = *o;
            };
        } else if constexpr (std::is_same_v<M, std::vector<ObjectRef>>) {
            f.kind = FieldKind::ObjectList;
            f.get = [member](const Component& c) -> FieldValue {
                std::vector<SceneObject*> out;
                for (const ObjectRef& o : static_cast<const T&>(c).*member) out.push_back(o.get());
                return out;
            };
            f.set = [member, n = f.name](Component& c, const FieldValue& v) {
                const auto* list = std::get_if<std::vector<SceneObject*>>(&v);
                if (!list) detail::throwWrongKind(n, FieldKind::ObjectList, v);
                static_cast<T&>(c).*member = M(list->begin(), list->end());
            };
        } else if constexpr (IsComponentVector<M>::value) {
            using C = typename IsComponentVector<M>::Element;
            f.kind = FieldKind::ComponentList;
            f.referredType = typeid(C);
            f.get = [member](const Component& c) -> FieldValue {
                std::vector<Component*> out;
                for (C* p : static_cast<const T&>(c).*member) out.push_back(p);
                return out;
            };
            f.set = [member, n = f.name](Component& c, const FieldValue& v) {
                const auto* list = std::get_if<std::vector<Component*>>(&v);
                if (!list) detail::throwWrongKind(n, FieldKind::ComponentList, v);
                M out;
                for (Component* p : *list) out.push_back(castComponent<C>(n, FieldValue{p}));
                static_cast<T&>(c).*member = std::move(out);
            };
        } else {
            f.kind = detail::FieldTraits<M>::kind;
            f.get = [member](const Component& c) -> FieldValue {
                return static_cast<const T&>(c).*member;
            };
            f.set = [member, n = f.name, kind = f.kind](Component& c, const FieldValue& v) {
                if (const M* m = std::get_if<M>(&v)) {
                    static_cast<T&>(c).*member = *m;
                    return;
                }
                if constexpr (std::is_same_v<M, float>) {  // a whole number where a float goes
                    if (const int* i = std::get_if<int>(&v)) {
                        static_cast<T&>(c).*member = static_cast<float>(*i);
                        return;
                    }
                }
                detail::throwWrongKind(n, kind, v);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field that the component keeps behind a getter and a setter, so that it can act on
    // each change (a box collider tells its physics world).
    template <class M>
    TypeBuilder& field(std::string name, M (T::*getter)() const, void (T::*setter)(M)) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = detail::FieldTraits<M>::kind;
        f.get = [getter](const Component& c) -> FieldValue {
            return (static_cast<const T&>(c).*getter)();
        };
        f.set = [setter, n = f.name, kind = f.kind](Component& c, const FieldValue& v) {
            const M* m = std::get_if<M>(&v);
            if (!m) detail::throwWrongKind(n, kind, v);
            (static_cast<T&>(c).*setter)(*m);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& op(std::string name, void (T::*fn)()) {
        info_.operations.push_back(
            {std::move(name), false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(int)) {
        info_.operations.push_back(
            {std::move(name), true, [fn](Component& c, int a) { (static_cast<T&>(c).*fn)(a); }});
        return *this;
    }

    // The type's published self-reference, or what stands for it in a run.
    TypeBuilder& published(const WeakRef<T>& reference) {
        info_.published = [&reference](const Engine&) -> Component* { return reference.get(); };
        return *this;
    }
    TypeBuilder& published(std::function<Component*(const Engine&)> lookup) {
        info_.published = std::move(lookup);
        return *this;
    }

    // A rule the loader checks after filling the fields; reported on `field`.
    TypeBuilder& check(std::string field, std::optional<std::string> (*rule)(const T&)) {
        info_.checks.push_back({std::move(field), [rule](const Component& c) {
                                    return rule(static_cast<const T&>(c));
                                }});
        return *this;
    }

    TypeBuilder& sequence(std::string name, TimedSequence (T::*fn)()) {
        info_.sequences.push_back(
            {std::move(name), [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }, fn});
        return *this;
    }

private:
    // A field naming a component is a ComponentRef (a list of them, a std::vector), never a
    // raw pointer: a reference must know when its component has gone.
    template <class V>
    struct IsComponentRef : std::false_type {};
    template <class C>
    struct IsComponentRef<ComponentRef<C>> : std::bool_constant<std::derived_from<C, Component>> {
        using Element = C;
    };
    template <class V>
    struct IsComponentVector : std::false_type {};
    template <class C>
    struct IsComponentVector<std::vector<ComponentRef<C>>> : IsComponentRef<ComponentRef<C>> {};

    template <class C>
    static C* castComponent(const std::string& field, const FieldValue& v) {
        const auto* p = std::get_if<Component*>(&v);
        if (!p) detail::throwWrongKind(field, FieldKind::Component, v);
        if (*p == nullptr) return nullptr;
        auto* typed = dynamic_cast<C*>(*p);
        if (!typed) detail::throwWrongComponent(field, typeid(C), **p);
        return typed;
    }

    TypeInfo& info_;
};

template <class T>
bool TypeRegistry::add(std::string name, void (*describe)(TypeBuilder<T>&)) {
    static_assert(std::derived_from<T, Component>);
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    // A hook that T does not declare is found in Component, and its pointer says so.
    info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    TypeInfo& stored = insert(std::move(info));
    TypeBuilder<T> builder(stored);
    if (describe) describe(builder);
    return true;
}

}  // namespace engine

#define TC_CONCAT_INNER(a, b) a##b
#define TC_CONCAT(a, b) TC_CONCAT_INNER(a, b)

// Registers a component type under a name; the braces that follow describe it through
// `type`, a TypeBuilder<Type>&.
#define TC_COMPONENT(Type, Name)                                                             \
    static void TC_CONCAT(tcDescribe_, __LINE__)(::engine::TypeBuilder<Type> & type);        \
    [[maybe_unused]] static const bool TC_CONCAT(tcRegistered_, __LINE__) =                  \
        ::engine::TypeRegistry::global().add<Type>(Name, &TC_CONCAT(tcDescribe_, __LINE__)); \
    static void TC_CONCAT(tcDescribe_,                                                       \
                          __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Type> & type)
