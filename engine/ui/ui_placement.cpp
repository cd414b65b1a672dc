/*
 * Works out what part an object plays in the UI and where its rectangle goes. A role is gathered
 * once from the object's components, and placing, drawing and touch checks all read it. An
 * object's own layout decides its place first; a widget without one is stacked under its parent,
 * and anything else takes the parent's rectangle.
 */
#include "engine/ui/ui_placement.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fill_image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/vehicle/driving_control.hpp"

namespace engine {

namespace {

// The next place down a parent, for a widget its scene gave no layout.
ScreenRect stackedPlace(const ScreenRect& parent, int index, float scale) {
    // At scale 1 in a 1280x720 parent at the origin, the first widget stands at 490, 80 and the
    // second at 490, 148, one height plus one gap lower.
    const float w = 300 * scale, h = 56 * scale, gap = 12 * scale;
    return {parent.x + (parent.width - w) / 2, parent.y + 80 * scale + index * (h + gap), w, h};
}

template <class T>
bool takesTouches(const SceneObject& object, UiRole& role) {
    const T* t = object.find<T>();
    if (!t) return false;
    role.toucher = t;
    // Points at the component's own flag, so the role sees later changes but must not outlive the
    // component.
    role.touchable = &t->interactable;
    return true;
}

}  // namespace

UiRole UiRole::of(const SceneObject& object) {
    UiRole role;
    role.layout = object.find<UiLayout>();
    // The search stops at the first kind found, so on an object with both a Button and a Slider
    // the Button takes the touches.
    const bool touched = takesTouches<Button>(object, role) || takesTouches<Slider>(object, role) ||
                         takesTouches<DrivingControl>(object, role);
    role.widget = touched || object.find<TextLabel>() || object.find<FillImage>();
    return role;
}

bool UiRole::interactable() const {
    // `touchable` is set together with `toucher`, so testing `toucher` first guards both pointers.
    return toucher && toucher->enabled() && *touchable;
}

ScreenRect UiPlacement::place(const SceneObject& object, const ScreenRect& parent) {
    return place(object, UiRole::of(object), parent);
}

ScreenRect UiPlacement::place(const SceneObject& object, const UiRole& role,
                              const ScreenRect& parent) {
    if (role.layout) return role.layout->place(parent, scale_);
    // Each call uses up a place under that parent, so placing the same widget twice moves it down,
    // and the order of calls decides the order on screen.
    if (role.widget && object.parent())
        return stackedPlace(parent, stacked_[object.parent()]++, scale_);
    return parent;
}

bool UiPlacement::drawn(const SceneObject& object) {
    return UiRole::of(object).drawn();
}

bool UiPlacement::interactable(const SceneObject& object) {
    return UiRole::of(object).interactable();
}

}  // namespace engine
