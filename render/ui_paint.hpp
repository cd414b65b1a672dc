#pragma once
// How each kind of UI object looks and takes the mouse, drawn with Dear ImGui at the
// rectangle its layout gives. The calls a touch makes are queued, not made, so that the
// scene is walked to its end first (ui_overlay.hpp).

#include <functional>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/core/weak_ref.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {
class Button;
class DrivingControl;
class FillImage;
class SceneObject;
class Slider;
class VehiclePackage;
}  // namespace engine

namespace render {

using Actions = std::vector<std::function<void()>>;
using HeldControls = std::vector<engine::WeakRef<engine::DrivingControl>>;

// The words on a button: its layout's caption, else its text label, else its name in words
// ("RestartButton" reads "Restart").
std::string captionOf(const engine::SceneObject& object, const engine::UiLayout& layout);

class Painter {
public:
    Painter(const engine::ScreenRect& rect, const engine::UiLayout& layout, float scale,
            const engine::SceneObject& object);

    // Whether the player pressed it this frame (a button that can't be pressed looks grey).
    bool button(const engine::Button& button);
    // A track with a knob that follows the pointer while held; its caption says what it sets.
    void slider(engine::Slider& slider, Actions& actions);
    // A pedal or a steering button; with the steering-wheel scheme, left draws a wheel over
    // `steeringArea` and right nothing; with the tilt scheme, the mouse's place across the
    // window steers.
    void drivingControl(engine::DrivingControl& control, const engine::ScreenRect& steeringArea,
                        engine::VehiclePackage* vehicles, HeldControls& held, Actions& actions,
                        float windowWidth);
    void fillImage(const engine::FillImage& image);
    void panel();  // a panel, or a text label on its own

private:
    struct Hit {
        bool pressed = false, hovered = false, active = false, activated = false, released = false;
    };
    Hit hitArea(bool usable, const char* role = "");
    Hit hitArea(bool usable, const char* role, ImVec2 at, ImVec2 size);
    void pedal(engine::DrivingControl& control, HeldControls& held, Actions& actions);
    void steeringWheel(const engine::ScreenRect& area, engine::VehiclePackage& vehicles,
                       Actions& actions);
    void text(const std::string& words, ImU32 colour, bool title = false) const;
    void label(ImU32 ink) const;
    ImU32 colour(float alphaScale = 1) const;
    float fade() const;

    engine::ScreenRect rect_;
    const engine::UiLayout& layout_;
    float scale_;
    const engine::SceneObject& object_;
    ImDrawList* dl_;
    ImVec2 min_, max_;
};

void paintPlaceholder(ImDrawList* dl, const engine::ScreenRect& rect, const char* what,
                      float scale);
void paintFullScreenAd(ImDrawList* dl, float width, float height, const char* what, int secondsLeft,
                       float scale);

}  // namespace render
