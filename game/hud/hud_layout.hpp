#pragma once
// Where the HUD and the game's own UI stand, in the 1280x720 reference layout the window
// scales: the HUD hides a part of it wherever one of the game's panels or controls shows on
// the same place, so it never covers what the player has to read or touch.

#include <vector>

#include "engine/ui/ui_layout.hpp"

namespace engine {
class SceneObject;
}

namespace game::hud {

// The places of the shown UI under `root` that the player sees: buttons, sliders, driving
// controls and fill images, and panels and labels that paint (a colour, a caption, a text).
// `skip` and what lies below it (the HUD itself) do not count.
std::vector<engine::ScreenRect> gameUiPlaces(const engine::SceneObject& root,
                                             const engine::SceneObject& skip);

// The place of `object`, through the layouts of its parents, shown or not.
engine::ScreenRect referencePlace(const engine::SceneObject& object);

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b);
bool overlapsAny(const engine::ScreenRect& place, const std::vector<engine::ScreenRect>& others);

}  // namespace game::hud
