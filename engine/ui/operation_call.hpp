#pragma once
// What a button press or a slider event calls: an operation, by name, of a component, by its
// registered type name, on a scene object. Buttons and sliders share it.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Component;
class SceneObject;

// Calls `operation` of the first component named `componentType` on `target`. Throws
// engine::Error naming `caller`'s object, the target and what is missing.
void callOperation(const Component& caller, SceneObject* target, std::string_view componentType,
                   std::string_view operation, int argument = 0);

// Why that call could not be made, or nothing when it can.
std::optional<std::string> operationProblem(SceneObject* target, std::string_view componentType,
                                            std::string_view operation);

}  // namespace engine
