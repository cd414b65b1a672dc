#include "engine/ui/ui_placement.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fill_image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/vehicle/driving_control.hpp"

namespace engine {

namespace {

bool isWidget(const SceneObject& o) {
    return o.find<Button>() || o.find<Slider>() || o.find<TextLabel>() || o.find<FillImage>() ||
           o.find<DrivingControl>();
}

// The next place down a parent, for a widget its scene gave no layout.
ScreenRect stackedPlace(const ScreenRect& parent, int index, float scale) {
    const float w = 300 * scale, h = 56 * scale, gap = 12 * scale;
    return {parent.x + (parent.width - w) / 2, parent.y + 80 * scale + index * (h + gap), w, h};
}

}  // namespace

ScreenRect UiPlacement::place(const SceneObject& object, const ScreenRect& parent) {
    if (const auto* layout = object.find<UiLayout>()) return layout->place(parent, scale_);
    if (isWidget(object) && object.parent())
        return stackedPlace(parent, stacked_[object.parent()]++, scale_);
    return parent;
}

bool UiPlacement::drawn(const SceneObject& object) {
    return object.find<UiLayout>() || isWidget(object);
}

bool UiPlacement::interactable(const SceneObject& object) {
    if (const auto* b = object.find<Button>()) return b->enabled() && b->interactable;
    if (const auto* s = object.find<Slider>()) return s->enabled() && s->interactable;
    if (const auto* c = object.find<DrivingControl>()) return c->enabled() && c->interactable;
    return false;
}

}  // namespace engine
