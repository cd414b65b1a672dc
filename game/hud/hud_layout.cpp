/*
 * Finds the UI objects that share a place with a HUD part and tells whether they paint at the
 * moment. The work is split by cost: uiOn walks the whole tree and compares places, while
 * anyPaintsNow only asks the objects it found about their present state.
 */
#include "game/hud/hud_layout.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/fill_image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_placement.hpp"
#include "engine/vehicle/driving_control.hpp"

namespace game::hud {

namespace {

constexpr engine::ScreenRect kScreen{0, 0, engine::UiLayout::kReferenceWidth,
                                     engine::UiLayout::kReferenceHeight};

bool isControl(const engine::SceneObject& o) {
    return o.find<engine::Button>() || o.find<engine::Slider>() ||
           o.find<engine::DrivingControl>() || o.find<engine::FillImage>();
}

bool paintsPanel(const engine::SceneObject& o) {
    const auto* layout = o.find<engine::UiLayout>();
    // A layout with no opacity and no caption only arranges its children and hides nothing.
    return layout && (layout->opacity > 0 || !layout->caption.empty());
}

// Whether it can paint at all, whatever its label says now.
bool canPaint(const engine::SceneObject& o) {
    return engine::UiPlacement::drawn(o) &&
           (isControl(o) || o.find<engine::TextLabel>() || paintsPanel(o));
}

void gather(const engine::SceneObject& o, const engine::ScreenRect& place,
            const engine::SceneObject& skip, std::vector<const engine::SceneObject*>& out) {
    // Returning here leaves out the children too, so the whole subtree is skipped.
    if (&o == &skip) return;
    if (canPaint(o) && overlap(referencePlace(o), place)) out.push_back(&o);
    // Children are visited even when the parent paints nothing or lies elsewhere, since they may
    // stand outside it.
    for (const engine::SceneObject* child : o.children()) gather(*child, place, skip, out);
}

}  // namespace

std::vector<const engine::SceneObject*> uiOn(const engine::SceneObject& root,
                                             const engine::ScreenRect& place,
                                             const engine::SceneObject& skip) {
    std::vector<const engine::SceneObject*> found;
    gather(root, place, skip, found);
    return found;
}

bool paintsNow(const engine::SceneObject& o) {
    // Comes first, because a control or panel counts as painting whenever it is active.
    if (!o.activeInHierarchy()) return false;
    if (isControl(o) || paintsPanel(o)) return true;
    const auto* label = o.find<engine::TextLabel>();
    return label && !label->text.empty();
}

bool anyPaintsNow(const std::vector<const engine::SceneObject*>& objects) {
    for (const engine::SceneObject* o : objects)
        if (paintsNow(*o)) return true;
    return false;
}

engine::ScreenRect referencePlace(const engine::SceneObject& object) {
    // Works down from the screen through each parent's place; an object without a layout takes its
    // parent's.
    const engine::ScreenRect parent = object.parent() ? referencePlace(*object.parent()) : kScreen;
    const auto* layout = object.find<engine::UiLayout>();
    return layout ? layout->place(parent, 1) : parent;
}

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    // Touching edges do not overlap: a box from x 0 to 100 is clear of one that starts at 100.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace game::hud
