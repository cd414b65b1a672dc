#pragma once
// Draws the shown UI objects of a scene with Dear ImGui where their layouts put them, and
// turns the player's mouse (or finger) into the same calls the scenario runner makes:
// Button::click, Slider::drag / pressHandle / releaseHandle, DrivingControl::hold / release.
// Also the ad placeholders: banners at their corners, a full-screen ad over everything with
// its countdown.
//
// Call draw() between ImGui::NewFrame() and ImGui::Render(). The calls a frame's clicks make
// run after the scene has been walked, so a click that shows or hides objects never changes a
// list being walked.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/weak_ref.hpp"
#include "engine/ui/ui_layout.hpp"

struct ImDrawData;

namespace engine {
class AdService;
class DrivingControl;
class Scene;
class SceneObject;
class VehiclePackage;
}  // namespace engine

namespace render {

class UiOverlay {
public:
    // Errors from broken button wiring go here (they do not stop the game).
    explicit UiOverlay(std::function<void(const std::string&)> log);

    // `scene` is the active scene; `persistent` the objects that live for the whole run (the
    // ad service's notice), drawn over it.
    void draw(engine::Scene* scene, engine::Scene* persistent, engine::VehiclePackage* vehicles,
              const engine::AdService* ads, float windowWidth, float windowHeight);

    // The draw calls ImGui will make for the frame just rendered.
    static int drawCalls(const ImDrawData* data);

    // What the pointer could use in the frame just drawn (buttons that can be pressed, sliders
    // and driving controls that take a hand), where it stood: for a trace of the window.
    struct Touchable {
        const engine::SceneObject* object;
        engine::ScreenRect rect;
    };
    const std::vector<Touchable>& touchable() const { return touchable_; }

private:
    struct Walk;
    void drawObject(engine::SceneObject& object, const engine::ScreenRect& parent, Walk& walk);
    void drawAds(const engine::AdService& ads, float width, float height, float scale);
    void letGoOfVanishedControls();

    std::function<void(const std::string&)> log_;
    std::vector<std::function<void()>> actions_;
    std::vector<engine::WeakRef<engine::DrivingControl>> held_;  // held by the mouse
    std::vector<Touchable> touchable_;
};

}  // namespace render
