/*
 * Turns the player's dragging, pressing and releasing into value changes and calls of wired
 * operations. Each of the three input methods first asks whether the slider is usable, then
 * records the input, and only then acts. All calls go through notify(), which skips an empty
 * operation name.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/operation_call.hpp"

namespace engine {

float Slider::clamped(float v) const {
    // Sorting the ends lets a slider wired backwards work: 1 and 0 give the same range as 0 and 1.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // Written as a negated comparison because any comparison with NaN is false; `v < low` would
    // let NaN through.
    if (!(v >= low)) return low;  // also NaN
    return std::min(v, high);
}

bool Slider::drag(float v) {
    if (!usable()) return false;
    const TakenInput taken(engine(), InputKind::Drag, *this, v);
    // Records `v` as the player gave it, before it is brought into range.
    const float before = value;
    setValue(v);
    // Compares the values after clamping: at 1 in a 0..1 slider, a drag to 1.4 changes nothing and
    // calls nothing, yet still returns true as taken.
    if (value != before) notify(onValueChanged);
    return true;
}

bool Slider::pressHandle() {
    if (!usable()) return false;
    const TakenInput taken(engine(), InputKind::HandlePress, *this, 0);
    notify(onHandlePressed);
    return true;
}

bool Slider::releaseHandle() {
    if (!usable()) return false;
    const TakenInput taken(engine(), InputKind::HandleRelease, *this, 0);
    notify(onHandleReleased);
    return true;
}

void Slider::notify(const std::string& operation) {
    if (!operation.empty()) callOperation(*this, target, component, operation);
}

std::optional<std::string> Slider::wiringProblem() const {
    // Only the first problem is reported, and a slider with no operations needs no target.
    for (const std::string* op : {&onValueChanged, &onHandlePressed, &onHandleReleased})
        if (!op->empty())
            if (auto problem = operationProblem(target, component, *op)) return problem;
    return std::nullopt;
}

TC_COMPONENT(engine::Slider, "Slider") {
    type.field("minValue", &engine::Slider::minValue)
        .field("maxValue", &engine::Slider::maxValue)
        .field("value", &engine::Slider::value)
        .field("interactable", &engine::Slider::interactable)
        .field("target", &engine::Slider::target)
        .field("component", &engine::Slider::component)
        .field("onValueChanged", &engine::Slider::onValueChanged)
        .field("onHandlePressed", &engine::Slider::onHandlePressed)
        .field("onHandleReleased", &engine::Slider::onHandleReleased);
}

}  // namespace engine
