#pragma once
// Where the HUD and the game's own UI stand, in the 1280x720 reference layout the window
// scales: a part of the HUD hides while one of the game's panels, labels or controls on the
// same place shows, so it never covers what the player has to read or touch. Which of them
// stand where is worked out once, when the HUD starts; whether they show, every frame.

#include <vector>

#include "engine/ui/ui_layout.hpp"

namespace engine {
class SceneObject;
}

namespace game::hud {

// The UI objects under `root`, shown or not, that stand on `place` and can paint there:
// buttons, sliders, driving controls, fill images, labels, and panels with a colour or a
// caption. `skip` and what lies below it (the HUD itself) do not count.
std::vector<const engine::SceneObject*> uiOn(const engine::SceneObject& root,
                                             const engine::ScreenRect& place,
                                             const engine::SceneObject& skip);

// Whether the object shows now and paints something (a label with no text paints nothing).
bool paintsNow(const engine::SceneObject& object);
bool anyPaintsNow(const std::vector<const engine::SceneObject*>& objects);

// The place of `object`, through the layouts of its parents, shown or not.
engine::ScreenRect referencePlace(const engine::SceneObject& object);

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b);

}  // namespace game::hud
