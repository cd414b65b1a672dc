#pragma once
// Where the window puts each shown UI object, walking a scene from its roots, parents before
// children and children in order: an object with a UiLayout stands where the layout puts it
// inside its parent's rectangle; a widget without one (button, slider, label, fill image,
// driving control) takes the next place down its parent; anything else shares its parent's
// rectangle. The window draws at these places and the campaign's screen check reads them, so
// both see the same screen.

#include <map>

#include "engine/ui/ui_layout.hpp"

namespace engine {

class Component;
class SceneObject;

// What the walk needs to know of one object, found by looking through its components once:
// its layout, whether it is a widget, and the component a touch on it reaches (a button,
// slider or driving control). It holds while the object keeps its components, so a walk that
// repeats every frame (the campaign's screen check) finds it once and keeps it.
struct UiRole {
    const UiLayout* layout = nullptr;
    bool widget = false;
    const Component* toucher = nullptr;
    const bool* touchable = nullptr;  // the toucher's `interactable`

    static UiRole of(const SceneObject& object);
    bool drawn() const { return layout || widget; }
    bool interactable() const;
};

class UiPlacement {
public:
    // `scale`: window pixels per reference pixel (UiLayout::scaleFor).
    explicit UiPlacement(float scale) : scale_(scale) {}

    // The rectangle of `object` inside `parent`, its parent's rectangle. Once per object and
    // walk: a stacked widget takes the place after its stacked siblings.
    ScreenRect place(const SceneObject& object, const ScreenRect& parent);
    // The same, with the object's role already found.
    ScreenRect place(const SceneObject& object, const UiRole& role, const ScreenRect& parent);

    // Whether the window draws the object itself (it has a layout or is a widget).
    static bool drawn(const SceneObject& object);
    // Whether a touch on it acts: a button, slider or driving control that is switched on and
    // interactable. Its object's being shown is the walk's business.
    static bool interactable(const SceneObject& object);

private:
    float scale_;
    std::map<const SceneObject*, int> stacked_;  // widgets placed so far, by parent
};

}  // namespace engine
