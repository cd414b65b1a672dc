/*
 * Paints single widgets into an ImGui draw list and turns the pointer's state over them into
 * queued engine calls. A Painter serves one object's rectangle: a widget method first lays an
 * invisible ImGui button through hitArea(), then draws with plain shapes according to the answer.
 * Sliders, pedals and steering push closures onto the caller's action list, while button() just
 * reports the press. Because those closures run later, a widget is drawn from the engine's state
 * as it was before this frame's input.
 */
#include "render/ui_paint.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/media/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fill_image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/vehicle/driving_control.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"

namespace render {

namespace {

ImU32 rgba(engine::Vec3 c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32({c.x, c.y, c.z, std::clamp(alpha, 0.0f, 1.0f)});
}

// Adds the same amount to each channel and stops at 1, so 0.9 lightened by 0.25 becomes 1.
engine::Vec3 lighter(engine::Vec3 c, float by) {
    return {std::min(1.0f, c.x + by), std::min(1.0f, c.y + by), std::min(1.0f, c.z + by)};
}

// Makes a readable caption from an object's name: "PlayButton" becomes "Play". A name that is
// nothing but a tail, such as "Button", is kept, so stripping never leaves it empty.
std::string wordsOfName(std::string name) {
    for (const char* tail : {"Button", "Btn", "Bton", "Buton"})
        if (name.size() > std::string(tail).size() && name.ends_with(tail))
            name.resize(name.size() - std::string(tail).size());
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The character tests are undefined for negative values, which a plain char can hold for
        // bytes outside ASCII, hence the unsigned copies.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const unsigned char before = i ? static_cast<unsigned char>(name[i - 1]) : ' ';
        // A space goes before a capital that follows a small letter and before the first digit of
        // a number. "MapHUD" gives "Map HUD", and "Level12Start" gives "Level 12Start", as its S
        // follows a digit.
        if (i && ((std::isupper(c) && std::islower(before)) ||
                  (std::isdigit(c) && !std::isdigit(before))))
            out += ' ';
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace

// The layout's caption wins, then the object's own non-empty label, and last the words of its
// name.
std::string captionOf(const engine::SceneObject& object, const engine::UiLayout& layout) {
    if (!layout.caption.empty()) return layout.caption;
    if (const auto* label = object.find<engine::TextLabel>(); label && !label->text.empty())
        return label->text;
    return wordsOfName(object.name);
}

// The draw list is that of the current ImGui window, so a Painter has to be made between Begin()
// and End().
Painter::Painter(const engine::ScreenRect& rect, const engine::UiLayout& layout, float scale,
                 const engine::SceneObject& object)
    : rect_(rect),
      layout_(layout),
      scale_(scale),
      object_(object),
      dl_(ImGui::GetWindowDrawList()),
      min_(rect.x, rect.y),
      max_(rect.x + rect.width, rect.y + rect.height) {}

// Every widget takes the pointer through one invisible ImGui button of its own, named by its
// object's path (plus `role` where one object has two), over its rectangle unless told.
Painter::Hit Painter::hitArea(bool usable, const char* role) {
    return hitArea(usable, role, min_, {rect_.width, rect_.height});
}

// The fields of the result differ in time: activated holds for the frame the press starts, active
// for as long as it lasts, even when the pointer slides off, and released for the frame it ends.
// Pressed is a full click, let go over the area.
Painter::Hit Painter::hitArea(bool usable, const char* role, ImVec2 at, ImVec2 size) {
    ImGui::SetCursorScreenPos(at);
    ImGui::BeginDisabled(!usable);
    // ImGui follows a press from frame to frame by this id, so it must stay the same while the
    // pointer is down. The path keeps objects apart, and the ## prefix keeps the id from being
    // shown as a label.
    const std::string id = std::string("##") + role + object_.path();
    Hit hit;
    // ImGui asserts on an invisible button of zero size, so a collapsed rectangle still gets one
    // point each way.
    hit.pressed =
        ImGui::InvisibleButton(id.c_str(), {std::max(1.0f, size.x), std::max(1.0f, size.y)});
    hit.hovered = ImGui::IsItemHovered();
    hit.active = ImGui::IsItemActive();
    hit.activated = ImGui::IsItemActivated();
    hit.released = ImGui::IsItemDeactivated();
    ImGui::EndDisabled();
    return hit;
}

ImU32 Painter::colour(float alphaScale) const {
    return rgba(layout_.color, layout_.opacity * alphaScale);
}

// A fade panel is as dark as its animator's boolean says: lifted, it is see-through.
float Painter::fade() const {
    // A layout that names no boolean is fully shown. One that names it on an object without an
    // animator counts as lifted.
    if (layout_.fadeWith.empty()) return 1;
    const auto* animator = object_.find<engine::Animator>();
    return animator && animator->getBool(layout_.fadeWith) ? 1.0f : 0.0f;
}

// The words wrapped to the rectangle's width, each line centred; a title sits at the top.
void Painter::text(const std::string& words, ImU32 colour, bool title) const {
    if (words.empty()) return;
    ImFont* font = ImGui::GetFont();
    // The floor of 6 keeps words legible, and the size above zero, when the window is tiny.
    const float size = std::max(6.0f, layout_.fontSize * scale_);
    // Leaves 8 scaled points free on either side, and at least one point to wrap in.
    const float wrap = std::max(1.0f, rect_.width - 16 * scale_);
    std::vector<std::pair<const char*, const char*>> lines;
    const char* end = words.c_str() + words.size();
    for (const char* at = words.c_str(); at < end;) {
        // The wrap function takes a scale relative to the font's native size, not a size in
        // points.
        const char* cut = font->CalcWordWrapPositionA(size / font->FontSize, at, end, wrap);
        if (cut == at) ++cut;  // a word wider than the line goes on it alone
        // The wrap position can lie beyond a line break, so the line ends at the first break
        // before it. "Go\nnow" in a wide rectangle fits whole, yet is split here into "Go" and
        // "now", with the break itself skipped.
        const char* stop = std::find(at, cut, '\n');
        lines.emplace_back(at, stop);
        at = stop < cut ? stop + 1 : cut;
        while (at < end && *at == ' ') ++at;
    }
    const float lineHeight = size * 1.15f;
    float y = title ? min_.y + 24 * scale_
                    : min_.y + (rect_.height - lineHeight * static_cast<float>(lines.size())) / 2;
    for (const auto& [from, to] : lines) {
        const float width = font->CalcTextSizeA(size, FLT_MAX, 0, from, to).x;
        dl_->AddText(font, size, {min_.x + (rect_.width - width) / 2, y}, colour, from, to);
        y += lineHeight;
    }
}

// Draws the button and returns true in the frame a click on it completes; acting on that is left
// to the caller.
bool Painter::button(const engine::Button& button) {
    const bool usable = button.clickable();
    const Hit hit = hitArea(usable);
    engine::Vec3 face = usable ? layout_.color : engine::Vec3{0.35f, 0.35f, 0.37f};
    // A held button is usually hovered too, so active is tested first to give the stronger
    // highlight.
    if (usable && hit.active)
        face = lighter(face, 0.25f);
    else if (usable && hit.hovered)
        face = lighter(face, 0.12f);
    const float rounding = 12 * scale_;
    // A usable button is at least 0.9 opaque, however faint its layout, so it stays visible.
    dl_->AddRectFilled(min_, max_, rgba(face, usable ? std::max(layout_.opacity, 0.9f) : 0.6f),
                       rounding);
    dl_->AddRect(min_, max_, rgba({1, 1, 1}, usable ? 0.35f : 0.15f), rounding, 0, 2 * scale_);
    text(captionOf(object_, layout_), rgba(layout_.textColor, usable ? 1.0f : 0.45f));
    return hit.pressed && usable;
}

// Calls are queued in the order press, drag, release, and run in that order. The first frame of a
// touch can queue both a press and a drag; the frame it ends queues the release alone, as the area
// is no longer active.
void Painter::slider(engine::Slider& slider, Actions& actions) {
    const bool usable = slider.interactable && slider.isActiveAndEnabled();
    // The rectangle's shape decides the direction; a square one counts as horizontal.
    const bool vertical = rect_.height > rect_.width;
    const Hit hit = hitArea(usable);
    const bool active = hit.active;
    engine::Slider* s = &slider;
    if (hit.activated) actions.push_back([s] { s->pressHandle(); });
    const float span = slider.maxValue - slider.minValue;
    if (active) {
        const ImVec2 mouse = ImGui::GetIO().MousePos;
        // Screen y grows downward, so an upright slider measures from its bottom edge. With a
        // range of 0 to 10 and a rectangle from y 100 to 300, a pointer at 150 gives 0.75 and so
        // 7.5.
        const float t = vertical ? (max_.y - mouse.y) / std::max(1.0f, rect_.height)
                                 : (mouse.x - min_.x) / std::max(1.0f, rect_.width);
        const float v = slider.minValue + std::clamp(t, 0.0f, 1.0f) * span;
        // A finger resting in place queues nothing, so drag() is called only for a value that
        // differs from the current one.
        if (v != slider.value) actions.push_back([s, v] { s->drag(v); });
    }
    if (hit.released) actions.push_back([s] { s->releaseHandle(); });

    // An empty range would divide by zero, so its knob rests at the minimum end. The clamp keeps
    // the knob on the track for a value outside the range.
    const float t = span != 0 ? std::clamp((slider.value - slider.minValue) / span, 0.0f, 1.0f) : 0;
    const float thick = 10 * scale_;
    const float alpha = usable ? 1.0f : 0.45f;
    ImVec2 a, b, knob;
    if (vertical) {
        const float cx = (min_.x + max_.x) / 2;
        a = {cx - thick / 2, min_.y};
        b = {cx + thick / 2, max_.y};
        knob = {cx, max_.y - t * rect_.height};
    } else {
        const float cy = (min_.y + max_.y) / 2;
        a = {min_.x, cy - thick / 2};
        b = {max_.x, cy + thick / 2};
        knob = {min_.x + t * rect_.width, cy};
    }
    dl_->AddRectFilled(a, b, rgba({0.1f, 0.1f, 0.12f}, 0.8f * alpha), thick / 2);
    // The filled part runs from the minimum end to the knob: left to right when flat, bottom to
    // knob when upright. That is why the upright case moves the top corner instead of the lower
    // one.
    const ImVec2 filledTo = vertical ? ImVec2(b.x, knob.y) : ImVec2(knob.x, b.y);
    dl_->AddRectFilled(vertical ? ImVec2(a.x, knob.y) : a, vertical ? b : filledTo,
                       rgba(lighter(layout_.color, 0.35f), alpha), thick / 2);
    dl_->AddCircleFilled(knob, (active ? 20.0f : 16.0f) * scale_,
                         rgba({0.95f, 0.95f, 0.95f}, alpha));
    label(rgba(layout_.textColor, alpha));
}

// What a slider sets (its layout's caption), over its track and wider than an upright one.
void Painter::label(ImU32 ink) const {
    if (layout_.caption.empty()) return;
    const float height = layout_.fontSize * 1.4f * scale_;
    // The width grows equally to both sides: at scale 1 a track 40 wide gets a label 200 wide that
    // starts 80 to its left.
    const float width = std::max(rect_.width, 200 * scale_);
    const engine::ScreenRect above{rect_.x + (rect_.width - width) / 2, rect_.y - height, width,
                                   height};
    Painter(above, layout_, scale_, object_).text(layout_.caption, ink);
}

// Chooses how a control is worked. Controls other than left and right are pedals under every
// scheme, and so are those two under touch buttons; otherwise the left one stands for both
// directions.
void Painter::drivingControl(engine::DrivingControl& control,
                             const engine::ScreenRect& steeringArea,
                             engine::VehiclePackage* vehicles, HeldControls& held, Actions& actions,
                             float windowWidth) {
    const bool steers = control.input == "left" || control.input == "right";
    // Without a vehicle package the scheme falls back to touch buttons, which return below. The
    // code after that may therefore use vehicles without a null check.
    const auto scheme = vehicles ? vehicles->controlScheme() : engine::ControlScheme::TouchButtons;
    if (!steers || scheme == engine::ControlScheme::TouchButtons)
        return pedal(control, held, actions);
    if (control.input != "left") return;  // one wheel, or one tilt, for both directions
    if (scheme == engine::ControlScheme::SteeringWheel)
        return steeringWheel(steeringArea, *vehicles, actions);
    // Tilt: the mouse's place across the window stands for the phone's lean.
    engine::VehicleController* truck = vehicles->currentController();
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    // Tilt gives way while the control is held, so the two do not both set the steering, and it is
    // skipped when ImGui has no valid mouse position.
    if (truck && ImGui::IsMousePosValid(&mouse) && !control.held()) {
        // Maps the window's width onto -1 to 1: in a window 1000 wide, x 750 gives 0.5. A lean
        // under 0.08, such as x 520 with its 0.04, counts as straight ahead, and that zero is
        // still sent so the wheels return to centre.
        const float lean = std::clamp(mouse.x / std::max(1.0f, windowWidth) * 2 - 1, -1.0f, 1.0f);
        const float steer = std::abs(lean) < 0.08f ? 0 : lean;
        actions.push_back([truck, steer] { truck->setSteering(steer); });
    }
    Painter(steeringArea, layout_, scale_, object_)
        .text("Tilt: steer with the mouse", rgba({1, 1, 1}, 0.8f));
}

// Compares this frame's press with held_ to find its start and end, so hold() and release() are
// each queued once per press rather than every frame.
void Painter::pedal(engine::DrivingControl& control, HeldControls& held, Actions& actions) {
    const bool pressing = hitArea(control.interactable).active;
    const auto mine =
        std::find_if(held.begin(), held.end(), [&](const auto& c) { return c.get() == &control; });
    engine::DrivingControl* c = &control;
    if (pressing && mine == held.end()) {
        held.emplace_back(c);
        actions.push_back([c] { c->hold(); });
    } else if (!pressing && mine != held.end()) {
        held.erase(mine);
        actions.push_back([c] { c->release(); });
    }
    // The colour follows the control's own state, not the pointer, so it also lights up when
    // something else holds it. A new press shows a frame later, once hold() has run.
    const engine::Vec3 face = control.held() ? lighter(layout_.color, 0.3f) : layout_.color;
    dl_->AddRectFilled(min_, max_, rgba(face, std::max(0.5f, layout_.opacity)), 16 * scale_);
    const ImVec2 mid((min_.x + max_.x) / 2, (min_.y + max_.y) / 2);
    const float r = std::min(rect_.width, rect_.height) * 0.28f;
    const ImU32 mark = rgba(layout_.textColor, 0.9f);
    if (control.input == "left")
        dl_->AddTriangleFilled({mid.x - r, mid.y}, {mid.x + r * 0.7f, mid.y - r},
                               {mid.x + r * 0.7f, mid.y + r}, mark);
    else if (control.input == "right")
        dl_->AddTriangleFilled({mid.x + r, mid.y}, {mid.x - r * 0.7f, mid.y - r},
                               {mid.x - r * 0.7f, mid.y + r}, mark);
    else
        text(captionOf(object_, layout_), mark);
}

void Painter::steeringWheel(const engine::ScreenRect& area, engine::VehiclePackage& vehicles,
                            Actions& actions) {
    // The largest circle that fits the area; the touch area below is the square around it.
    const float radius = std::min(area.width, area.height) / 2;
    const ImVec2 centre(area.x + area.width / 2, area.y + area.height / 2);
    const Hit hit =
        hitArea(true, "wheel", {centre.x - radius, centre.y - radius}, {2 * radius, 2 * radius});
    engine::VehicleController* truck = vehicles.currentController();
    if (truck && hit.active) {
        // Only the sideways distance from the centre counts. With a radius of 100 and the centre
        // at x 400, a pointer at 450 steers 0.5, and from 500 on it is full lock.
        const float steer = std::clamp(
            (ImGui::GetIO().MousePos.x - centre.x) / std::max(1.0f, radius), -1.0f, 1.0f);
        actions.push_back([truck, steer] { truck->setSteering(steer); });
    }
    // The wheel springs back: letting go sets the steering to zero.
    if (truck && hit.released) actions.push_back([truck] { truck->setSteering(0); });
    // The picture follows the truck's actual steering, so it also turns when something else
    // steers; without a truck it stands straight.
    const float turn = (truck ? truck->steering() : 0) * 2.1f;  // about 120 degrees at full lock
    const ImU32 rim = rgba({0.12f, 0.12f, 0.14f}, 0.95f);
    dl_->AddCircle(centre, radius * 0.85f, rim, 48, radius * 0.16f);
    for (float spoke : {0.0f, 2.1f, 4.2f}) {
        // The quarter turn subtracted here points the first spoke straight up when the steering is
        // zero, since angle 0 is to the right. With y growing downward, positive steering turns
        // the spokes clockwise.
        const float a = spoke + turn - 1.5708f;
        dl_->AddLine(
            centre,
            {centre.x + std::cos(a) * radius * 0.8f, centre.y + std::sin(a) * radius * 0.8f}, rim,
            radius * 0.12f);
    }
    dl_->AddCircleFilled(centre, radius * 0.18f, rgba({0.8f, 0.1f, 0.1f}, 1));
}

void Painter::fillImage(const engine::FillImage& image) {
    dl_->AddRectFilled(min_, max_, rgba({0.05f, 0.05f, 0.06f}, 0.8f), 6 * scale_);
    // An amount of 0.25 fills the left 50 of a bar 200 wide; amounts outside 0 to 1 are held to
    // the bar's ends.
    const ImVec2 to(min_.x + rect_.width * std::clamp(image.fillAmount, 0.0f, 1.0f), max_.y);
    dl_->AddRectFilled(min_, to, rgba(lighter(layout_.color, 0.4f), 1), 6 * scale_);
}

// A panel's caption is its title, at the top; a label's words sit in the middle.
void Painter::panel() {
    const float shown = fade();
    // Leaving here drops the words along with the background, so a lifted panel shows nothing at
    // all.
    if (shown <= 0) return;
    if (layout_.opacity > 0) dl_->AddRectFilled(min_, max_, colour(shown), 14 * scale_);
    const ImU32 ink = rgba(layout_.textColor, 1);
    if (const auto* label = object_.find<engine::TextLabel>()) text(label->text, ink);
    // Only an object with children is titled at the top, which leaves room for them. An empty
    // caption draws nothing.
    text(layout_.caption, ink, !object_.children().empty());
}

// Draws into the list it is given, so the caller decides the layer. The text is centred on one
// line and is not wrapped.
void paintPlaceholder(ImDrawList* dl, const engine::ScreenRect& r, const char* what, float scale) {
    const ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
    dl->AddRectFilled(a, b, rgba({0.95f, 0.85f, 0.3f}, 0.95f));
    dl->AddRect(a, b, rgba({0.2f, 0.2f, 0.2f}, 1), 0, 0, 2 * scale);
    const float size = 22 * scale;
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, what);
    dl->AddText(ImGui::GetFont(), size,
                {r.x + (r.width - extent.x) / 2, r.y + (r.height - extent.y) / 2},
                rgba({0.1f, 0.1f, 0.1f}, 1), what);
}

// The opaque backdrop goes first to hide the game. In a window of 1000 by 800 the placeholder
// spans 200 to 800 across and 200 to 520 down, with the countdown below it at 576.
void paintFullScreenAd(ImDrawList* dl, float width, float height, const char* what, int secondsLeft,
                       float scale) {
    dl->AddRectFilled({0, 0}, {width, height}, rgba({0.08f, 0.08f, 0.1f}, 1));
    paintPlaceholder(dl, {width * 0.2f, height * 0.25f, width * 0.6f, height * 0.4f}, what, scale);
    const std::string left = "closes in " + std::to_string(std::max(0, secondsLeft)) + " s";
    const float size = 28 * scale;
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0, left.c_str());
    dl->AddText(ImGui::GetFont(), size, {(width - extent.x) / 2, height * 0.72f},
                rgba({1, 1, 1}, 1), left.c_str());
}

}  // namespace render
