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

bool paints(const engine::SceneObject& o) {
    if (!engine::UiPlacement::drawn(o)) return false;
    if (o.find<engine::Button>() || o.find<engine::Slider>() || o.find<engine::DrivingControl>() ||
        o.find<engine::FillImage>())
        return true;
    if (const auto* label = o.find<engine::TextLabel>(); label && !label->text.empty()) return true;
    const auto* layout = o.find<engine::UiLayout>();
    return layout && (layout->opacity > 0 || !layout->caption.empty());
}

void gather(const engine::SceneObject& o, const engine::ScreenRect& parent,
            const engine::SceneObject& skip, engine::UiPlacement& placement,
            std::vector<engine::ScreenRect>& out) {
    if (&o == &skip || !o.activeSelf()) return;
    const engine::ScreenRect place = placement.place(o, parent);
    if (paints(o)) out.push_back(place);
    for (const engine::SceneObject* child : o.children())
        gather(*child, place, skip, placement, out);
}

}  // namespace

std::vector<engine::ScreenRect> gameUiPlaces(const engine::SceneObject& root,
                                             const engine::SceneObject& skip) {
    std::vector<engine::ScreenRect> places;
    engine::UiPlacement placement(1);
    gather(root, kScreen, skip, placement, places);
    return places;
}

engine::ScreenRect referencePlace(const engine::SceneObject& object) {
    const engine::ScreenRect parent = object.parent() ? referencePlace(*object.parent()) : kScreen;
    const auto* layout = object.find<engine::UiLayout>();
    return layout ? layout->place(parent, 1) : parent;
}

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool overlapsAny(const engine::ScreenRect& place, const std::vector<engine::ScreenRect>& others) {
    for (const engine::ScreenRect& other : others)
        if (overlap(place, other)) return true;
    return false;
}

}  // namespace game::hud
