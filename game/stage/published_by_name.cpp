/*
 * Finds a component through the type registry by class name and then reads an object field of it
 * or calls an operation on it. A wrong class name, or a class that publishes no reference, throws,
 * while a class with nothing published at the moment gives nullptr or false.
 */
#include "game/stage/published_by_name.hpp"

#include <string>
#include <variant>

#include "engine/core/component.hpp"
#include "engine/core/error.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

namespace {
const engine::TypeInfo& registered(std::string_view className) {
    if (const engine::TypeInfo* type = engine::TypeRegistry::global().find(className)) return *type;
    throw engine::Error("no component class is registered as '" + std::string(className) + "'");
}
}  // namespace

engine::Component* publishedByName(const engine::Component& caller, std::string_view className) {
    const engine::TypeInfo& type = registered(className);
    if (!type.published)
        throw engine::Error(type.name + " publishes no reference, so it cannot be reached by name");
    return type.published(caller.engine());
}

engine::SceneObject* publishedObjectField(const engine::Component& caller,
                                          std::string_view className, std::string_view field) {
    const engine::TypeInfo& type = registered(className);
    const engine::FieldInfo* info = type.field(field);
    // The field is checked before the component is asked for, so a misspelt name throws even while
    // nothing is published.
    if (!info || info->kind != engine::FieldKind::Object)
        throw engine::Error(type.name + " has no object field '" + std::string(field) + "'");
    engine::Component* component = publishedByName(caller, className);
    if (!component) return nullptr;
    const engine::FieldValue value = info->get(*component);
    const auto* object = std::get_if<engine::SceneObject*>(&value);
    // An unset field gives nullptr here, the same answer as an unpublished component, so callers
    // cannot tell the two apart.
    return object ? *object : nullptr;
}

bool callPublished(const engine::Component& caller, std::string_view className,
                   std::string_view operation) {
    engine::Component* component = publishedByName(caller, className);
    if (!component) return false;
    component->call(operation);
    return true;
}

}  // namespace game
