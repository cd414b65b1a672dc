#pragma once
// A button: a press calls one operation of one component, as the scene wires it
// (GameManager's "Pause", LevelSelection's "LevelSelect" with the level index). A button
// that is hidden, switched off or not interactable ignores presses: a locked level stays
// locked. The window turns touches into click(); the scenario runner calls it directly.

#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {

class SceneObject;

class Button : public Component {
public:
    bool interactable = true;
    ObjectRef target;
    std::string component;  // the registered type name of the component on `target`
    std::string operation;  // left empty, the button calls nothing
    int argument = 0;       // for operations that take a whole number; others ignore it

    // Whether a press would be taken now.
    bool clickable() const;
    // A press: false when it was ignored. Throws engine::Error when the wiring is broken.
    bool click();
    // What is wrong with the wiring, or nothing.
    std::optional<std::string> wiringProblem() const;
};

}  // namespace engine
