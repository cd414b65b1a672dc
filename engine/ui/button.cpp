/*
 * Takes a press through to the wired operation: a check that the button can be clicked, a record
 * of the input, then the call by name. The same three wiring fields serve the call and the check
 * of the wiring.
 */
#include "engine/ui/button.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/operation_call.hpp"

namespace engine {

bool Button::clickable() const {
    return interactable && isActiveAndEnabled();
}

bool Button::click() {
    if (!clickable()) return false;
    // Built only for a press that is taken, and alive until click() returns, so it spans the
    // operation's call.
    const TakenInput taken(engine(), InputKind::Press, *this, 0);
    if (!operation.empty()) callOperation(*this, target, component, operation, argument);
    return true;
}

std::optional<std::string> Button::wiringProblem() const {
    if (operation.empty()) return std::nullopt;
    return operationProblem(target, component, operation);
}

TC_COMPONENT(engine::Button, "Button") {
    type.field("interactable", &engine::Button::interactable)
        .field("target", &engine::Button::target)
        .field("component", &engine::Button::component)
        .field("operation", &engine::Button::operation)
        .field("argument", &engine::Button::argument);
}

}  // namespace engine
