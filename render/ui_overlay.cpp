/*
 * Walks the active scene and then the persistent one, parent before child, fitting each object
 * into its parent's rectangle and handing it to a Painter that draws it and reads the pointer.
 * Nothing the pointer does takes effect during the walk: it is queued in actions_, which draw()
 * empties after closing its ImGui window. Driving controls under the pointer stay in held_ from
 * frame to frame, while the records of what was placed and what could be touched are rebuilt by
 * each draw().
 */
#include "render/ui_overlay.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <imgui.h>

#include "engine/core/error.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/media/button_click.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fill_image.hpp"
#include "engine/ui/guidance.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_placement.hpp"
#include "engine/vehicle/driving_control.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "render/hud_paint.hpp"
#include "render/ui_paint.hpp"

namespace render {

// What one draw() hands down its recursion. It is built afresh each frame, so a resized window or
// a starting ad takes effect at once.
struct UiOverlay::Walk {
    float scale = 1;
    float width = 0, height = 0;
    engine::VehiclePackage* vehicles = nullptr;
    engine::UiPlacement placement{1};
    bool reachable = true;  // a full-screen ad takes every touch
};

namespace {

// An object without a layout shares one static default, so the reference returned is valid either
// way and painting needs no null check.
const engine::UiLayout& layoutOf(const engine::SceneObject& o) {
    static const engine::UiLayout fallback;
    const auto* layout = o.find<engine::UiLayout>();
    return layout ? *layout : fallback;
}

}  // namespace

UiOverlay::UiOverlay(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

void UiOverlay::draw(engine::Scene* scene, engine::Scene* persistent,
                     engine::VehiclePackage* vehicles, const engine::AdService* ads,
                     float windowWidth, float windowHeight) {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({windowWidth, windowHeight});
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
        ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoFocusOnAppearing;
    // Begin() reads the padding, so it is pushed before and popped after End(); without it the
    // window's content area would be inset.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("truckcity-ui", nullptr, flags);
    Walk walk;
    walk.scale = engine::UiLayout::scaleFor(windowWidth, windowHeight);
    walk.placement = engine::UiPlacement(walk.scale);
    walk.width = windowWidth;
    walk.height = windowHeight;
    walk.vehicles = vehicles;
    const bool adShows = ads && ads->showing();
    walk.reachable = !adShows;
    ImGui::BeginDisabled(adShows);  // a full-screen ad takes every touch
    // This has to come before the walk, which skips hidden objects: a pedal that vanished under
    // the finger would stay in held_, and on its return a new press would look like the old one
    // and call no hold().
    letGoOfVanishedControls();
    placed_.clear();
    touchable_.clear();
    // The order of this list is the painting order. A null scene is passed over, and an inactive
    // root takes its whole subtree with it.
    for (engine::Scene* drawn : {scene, persistent})
        if (drawn)
            for (engine::SceneObject* root : drawn->roots())
                if (root->activeSelf()) drawObject(*root, {0, 0, windowWidth, windowHeight}, walk);
    ImGui::EndDisabled();
    if (ads) drawAds(*ads, windowWidth, windowHeight, walk.scale);
    ImGui::End();
    ImGui::PopStyleVar();

    // Swapping leaves actions_ empty before the first call, so anything queued meanwhile waits for
    // the next frame and the list being run cannot grow.
    std::vector<std::function<void()>> due;
    due.swap(actions_);
    for (auto& act : due) {
        try {
            act();
        } catch (const engine::Error& e) {
            // The loop goes on after an engine::Error, so one failing action does not cost the
            // others their turn.
            log_(e.what());
        }
    }
}

// Paints one object and then its active children, which therefore lie on top of it. The first
// component found in the chain decides the widget: an object with both a Button and a Slider is
// painted and touched as a button only.
void UiOverlay::drawObject(engine::SceneObject& object, const engine::ScreenRect& parent,
                           Walk& walk) {
    const engine::ScreenRect rect = walk.placement.place(object, parent);
    if (engine::UiPlacement::drawn(object)) {
        placed_[&object] = rect;
        Painter paint(rect, layoutOf(object), walk.scale, object);
        if (auto* b = object.find<engine::Button>()) {
            if (paint.button(*b)) actions_.push_back([b] { engine::clickAudibly(*b); });
            if (walk.reachable && b->clickable()) touchable_.push_back({&object, rect});
        } else if (auto* s = object.find<engine::Slider>()) {
            paint.slider(*s, actions_);
            if (walk.reachable && s->interactable) touchable_.push_back({&object, rect});
        } else if (auto* c = object.find<engine::DrivingControl>()) {
            // The control also gets its parent's rectangle, because a steering wheel or the tilt
            // hint fills that area rather than the control's own.
            paint.drivingControl(*c, parent, walk.vehicles, held_, actions_, walk.width, touch_);
            if (walk.reachable && c->interactable) touchable_.push_back({&object, rect});
        } else if (auto* f = object.find<engine::FillImage>()) {
            paint.fillImage(*f);
        } else if (auto* a = object.find<engine::PointerArrow>()) {
            paintPointerArrow(ImGui::GetWindowDrawList(), rect, *a, walk.scale);
        } else if (auto* m = object.find<engine::MapView>()) {
            paintMapView(ImGui::GetWindowDrawList(), rect, *m, walk.scale);
        } else {
            paint.panel();
        }
    }
    // The children are visited even when the object itself is not drawn, since its rectangle still
    // places them.
    for (engine::SceneObject* child : object.children())
        if (child->activeSelf()) drawObject(*child, rect, walk);
}

// Empty for an object the last draw() did not paint; the pointer serves only as a key and is not
// followed.
std::optional<engine::ScreenRect> UiOverlay::placeOf(const engine::SceneObject& object) const {
    const auto found = placed_.find(&object);
    if (found == placed_.end()) return std::nullopt;
    return found->second;
}

void UiOverlay::letGoOfVanishedControls() {
    std::erase_if(held_, [](const engine::WeakRef<engine::DrivingControl>& c) {
        return !c.get() || !c.get()->isActiveAndEnabled();
    });
}

// Sizes are multiplied by the layout scale, so at 1.5 a banner is 480 by 75. The foreground list
// lies above ImGui's windows, which keeps ads over the whole UI.
void UiOverlay::drawAds(const engine::AdService& ads, float width, float height, float scale) {
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const auto banner = [&](float x, float y, float w, float h, const char* what) {
        paintPlaceholder(dl, {x, y, w, h}, what, scale);
    };
    if (ads.bannerShown(engine::Banner::TopLeft))
        banner(0, 0, 320 * scale, 50 * scale, "Ad banner");
    if (ads.bannerShown(engine::Banner::TopRight))
        banner(width - 320 * scale, 0, 320 * scale, 50 * scale, "Ad banner");
    if (ads.bannerShown(engine::Banner::BottomLeftRectangle))
        banner(0, height - 250 * scale, 300 * scale, 250 * scale, "Ad rectangle");
    if (auto kind = ads.showing()) {
        const char* what =
            *kind == engine::AdKind::Interstitial ? "Advertisement" : "Rewarded advertisement";
        // Rounding up shows 4.2 seconds as 5, and 0 only once the time has run out.
        const int left = static_cast<int>(std::ceil(ads.secondsLeft()));
        paintFullScreenAd(dl, width, height, what, left, scale);
    }
}

// Adds up the commands of each draw list: lists of 3 and 5 commands give 8. Null data, as before
// the first rendered frame, counts as 0.
int UiOverlay::drawCalls(const ImDrawData* data) {
    if (!data) return 0;
    int n = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) n += data->CmdLists[i]->CmdBuffer.Size;
    return n;
}

}  // namespace render
