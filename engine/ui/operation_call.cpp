/*
 * Finds a component by its registered type name and calls one of its operations by name. The check
 * and the call share one lookup, so both settle on the same component, and a call is made only
 * after the check has found nothing wrong.
 */
#include "engine/ui/operation_call.hpp"

#include "engine/core/error.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {
namespace {

// With several components of that type, the first in the object's list wins. The pointer is
// borrowed from the object, which keeps ownership.
Component* componentNamed(SceneObject& target, std::string_view componentType) {
    for (const auto& c : target.components())
        if (c->type().name == componentType) return c.get();
    return nullptr;
}

}  // namespace

std::optional<std::string> operationProblem(SceneObject* target, std::string_view componentType,
                                            std::string_view operation) {
    // The order matters: each test relies on the one before it, as the target is dereferenced next
    // and the component after that.
    if (!target) return "no target object is set for operation '" + std::string(operation) + "'";
    Component* c = componentNamed(*target, componentType);
    if (!c)
        return "'" + target->path() + "' carries no " + std::string(componentType) + " component";
    if (!c->type().operation(operation))
        return std::string(componentType) + " has no operation named '" + std::string(operation) +
               "'";
    return std::nullopt;
}

void callOperation(const Component& caller, SceneObject* target, std::string_view componentType,
                   std::string_view operation, int argument) {
    if (auto problem = operationProblem(target, componentType, operation))
        throw Error(caller.type().name + " on '" + caller.object().path() + "': " + *problem);
    // The lookup can't give null here, because the check above has just found the same component.
    componentNamed(*target, componentType)->call(operation, argument);
}

}  // namespace engine
