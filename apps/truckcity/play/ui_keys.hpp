#pragma once
// What the keyboard reaches in a scene, found as a player sees it: only what is shown.

#include <string_view>

namespace engine {
class Button;
class DrivingControl;
class Scene;
}  // namespace engine

namespace app {

// The shown driving control for "throttle", "brake", "left" or "right".
engine::DrivingControl* shownDrivingControl(const engine::Scene& scene, std::string_view input);
// The shown button that can be pressed and calls `operation` ("Pause", "EngineStartButton").
engine::Button* shownButtonFor(const engine::Scene& scene, std::string_view operation);
// The first button (the highest on screen, then the leftmost) that can be pressed on the panel
// drawn on top: the last shown object with a background (a layout of some opacity) and buttons
// under it, in drawing order.
engine::Button* firstButtonOfShownPanel(const engine::Scene& scene);

}  // namespace app
