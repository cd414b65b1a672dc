/*
 * Holds the process-wide table of component types and words the errors for values that do not fit
 * a field. insert stores each description once and indexes it by name and by C++ type, and the
 * lookups hand out pointers to that one copy. A failed find gives nullptr, while get throws and
 * nameOf falls back to the compiler's name, so callers choose how a missing type is handled.
 */
#include "engine/core/type_registry.hpp"

#include "engine/core/component.hpp"

namespace engine {

const char* toString(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "a boolean";
        case FieldKind::Int:
            return "a whole number";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec3:
            return "a vector [x, y, z]";
        case FieldKind::FloatList:
            return "a list of numbers";
        case FieldKind::IntList:
            return "a list of whole numbers";
        case FieldKind::StringList:
            return "a list of strings";
        case FieldKind::Vec3List:
            return "a list of vectors";
        case FieldKind::Object:
            return "an object reference";
        case FieldKind::ObjectList:
            return "a list of object references";
        case FieldKind::Component:
            return "a component reference";
        case FieldKind::ComponentList:
            return "a list of component references";
    }
    // Reached only by a value outside the cases above; there is no default, so compilers can warn
    // when a new kind lacks its text.
    return "?";
}

namespace {
// Works from the position of the held alternative, so these cases must stay in step with the order
// of alternatives in FieldValue.
const char* describe(const FieldValue& v) {
    switch (v.index()) {
        case 0:
            return "nothing";
        case 1:
            return "a boolean";
        case 2:
            return "a whole number";
        case 3:
            return "a number";
        case 4:
            return "a string";
        case 5:
            return "a vector";
        case 6:
            return "a list of numbers";
        case 7:
            return "a list of whole numbers";
        case 8:
            return "a list of strings";
        case 9:
            return "a list of vectors";
        case 10:
            return "an object reference";
        case 11:
            return "a list of object references";
        case 12:
            return "a component reference";
        case 13:
            return "a list of component references";
    }
    return "?";
}
}  // namespace

namespace detail {
// An Int field given the alternative at index 4 reads "takes a whole number, not a string".
void throwWrongKind(const std::string& field, FieldKind expected, const FieldValue& got) {
    throw Error("field '" + field + "' takes " + toString(expected) + ", not " + describe(got));
}
// nameOf does not throw for an unregistered expected type, so this message still gets out.
void throwWrongComponent(const std::string& field, std::type_index expected, const Component& got) {
    throw Error("field '" + field + "' takes a " + TypeRegistry::global().nameOf(expected) +
                ", not a " + got.type().name);
}
}  // namespace detail

// Scans in list order, so the first of equal names wins. The result points into the list itself
// and lasts only as long as that element stays in place.
template <class List>
static auto* findNamed(const List& list, std::string_view name) {
    for (const auto& item : list)
        if (item.name == name) return &item;
    // Both returns must deduce the same pointer type, hence the cast. front() is only named inside
    // decltype and never runs, so an empty list is fine.
    return static_cast<decltype(&list.front())>(nullptr);
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    return findNamed(fields, n);
}
const OperationInfo* TypeInfo::operation(std::string_view n) const {
    return findNamed(operations, n);
}
const SequenceInfo* TypeInfo::sequence(std::string_view n) const {
    return findNamed(sequences, n);
}

TypeRegistry& TypeRegistry::global() {
    // Built on the first call, so code running during static initialisation can already register
    // types, whatever the order of the source files.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::insert(TypeInfo info) {
    // Checked before anything is stored, so a refused duplicate leaves the registry as it was.
    if (byName_.count(info.name))
        throw Error("component type '" + info.name + "' is registered twice");
    // Each description has its own heap allocation, so the pointers in both maps and the returned
    // reference survive growth of types_.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* stored = types_.back().get();
    byName_[stored->name] = stored;
    byType_[stored->type] = stored;
    return *stored;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::get(std::type_index type) const {
    if (const TypeInfo* t = find(type)) return *t;
    // type.name() is the compiler's own spelling and may look mangled, but it is all there is to
    // name an unregistered type.
    throw Error(std::string("component type ") + type.name() +
                " is not registered (add a TC_COMPONENT for it)");
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    // The result follows the order of registration.
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

std::string TypeRegistry::nameOf(std::type_index type) const {
    const TypeInfo* t = find(type);
    return t ? t->name : type.name();
}

}  // namespace engine
