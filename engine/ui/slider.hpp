#pragma once
// A slider: a value within [minValue, maxValue] that the player drags. A drag that changes
// the value calls the value-changed operation; pressing and releasing the handle call theirs
// (the main menu's volume slider grows its handle while held). All three operations belong to
// one component on `target`, named by its registered type. A script that sets the value
// calls nothing, so loading a stored volume onto the slider does not store it again.

#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {

class SceneObject;

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;  // write it through setValue() to keep it in range
    bool interactable = true;
    ObjectRef target;
    std::string component;
    std::string onValueChanged;  // operation names; an empty one calls nothing
    std::string onHandlePressed;
    std::string onHandleReleased;

    // Sets the value, brought into range, and calls nothing.
    void setValue(float v) { value = clamped(v); }
    // `v` brought into [minValue, maxValue] (either order); NaN gives the lower end.
    float clamped(float v) const;

    // The player's hand. Each returns false when the slider is hidden, switched off or not
    // interactable, and throws engine::Error when the operation it must call is miswired.
    bool drag(float v);
    bool pressHandle();
    bool releaseHandle();

    std::optional<std::string> wiringProblem() const;

    void awake() override { setValue(value); }  // a scene value out of range comes into it

private:
    bool usable() const { return interactable && isActiveAndEnabled(); }
    void notify(const std::string& operation);
};

}  // namespace engine
