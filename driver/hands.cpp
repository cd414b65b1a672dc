/*
 * Turns the driver's wishes into presses, drags and held controls on the game's own UI objects.
 * The free functions take an object, which may be null, and look up its button or slider on each
 * call. Hands looks up its four driving controls once, when it is made, and from then on only
 * holds or releases them.
 */
#include "driver/hands.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/vehicle/driving_control.hpp"

namespace driver {

bool shown(const engine::SceneObject* object) {
    return object && object->activeInHierarchy();
}

engine::Button* buttonOn(engine::SceneObject* object) {
    if (!object) return nullptr;
    if (auto* button = object->find<engine::Button>()) return button;
    return object->childCount() > 0 ? object->child(0).find<engine::Button>() : nullptr;
}

engine::Slider* sliderOn(engine::SceneObject* object) {
    if (!object) return nullptr;
    if (auto* slider = object->find<engine::Slider>()) return slider;
    return object->childCount() > 0 ? object->child(0).find<engine::Slider>() : nullptr;
}

bool canPress(engine::SceneObject* object) {
    const engine::Button* button = buttonOn(object);
    return button && button->clickable();
}

bool press(engine::SceneObject* object) {
    engine::Button* button = buttonOn(object);
    return button && button->click();
}

bool drag(engine::SceneObject* object, float value) {
    engine::Slider* slider = sliderOn(object);
    // A handle that will not be taken leaves the slider alone; a taken one is released before
    // returning, so no drag stays open.
    if (!slider || !slider->pressHandle()) return false;
    slider->drag(value);
    slider->releaseHandle();
    return true;
}

Hands::Hands(engine::SceneObject* controls) {
    if (!controls) return;
    for (engine::DrivingControl* c : controls->scene().findAll<engine::DrivingControl>()) {
        if (!c->object().isDescendantOf(*controls)) continue;
        // If two controls under `controls` share an input name, the later one found is used; one
        // not found stays null and setHeld() skips it.
        if (c->input == "throttle") throttle_ = c;
        if (c->input == "brake") brake_ = c;
        if (c->input == "left") left_ = c;
        if (c->input == "right") right_ = c;
    }
}

void Hands::setHeld(engine::DrivingControl* control, bool held) {
    if (!control || control->held() == held) return;
    if (held)
        control->hold();
    else
        control->release();
}

void Hands::drive(Pedal pedal, SteerButton steer) {
    setHeld(throttle_, pedal == Pedal::Throttle);
    setHeld(brake_, pedal == Pedal::Brake);
    setHeld(left_, steer == SteerButton::Left);
    setHeld(right_, steer == SteerButton::Right);
}

}  // namespace driver
