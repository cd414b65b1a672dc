#pragma once
// A component of a folder above the caller's, reached by its registered class name the way a
// button reaches an operation: the level manager starts the fish container's unloading and the
// parking scenes show the tower crane's markers without including the machines, which sit
// above them. Only its published reference (`instance`, `Instance`) is asked, so a component
// that has not started, or whose scene has gone, is not there.

#include <string_view>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

// The published component of class `className`, or nullptr.
engine::Component* publishedByName(const engine::Component& caller, std::string_view className);

// Its object field `field` (nullptr when the class or the field is not there, or the field is
// unset); a mistaken class or field name throws engine::Error naming it.
engine::SceneObject* publishedObjectField(const engine::Component& caller,
                                          std::string_view className, std::string_view field);

// Calls its operation `operation`; false when none is published.
bool callPublished(const engine::Component& caller, std::string_view className,
                   std::string_view operation);

}  // namespace game
