#include "apps/truckcity/play/ui_keys.hpp"

#include <cmath>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/vehicle/driving_control.hpp"

namespace app {

namespace {

// Where an object stands in the reference layout (1280x720 at scale 1).
engine::ScreenRect referenceRect(const engine::SceneObject& o) {
    const engine::ScreenRect parent =
        o.parent() ? referenceRect(*o.parent())
                   : engine::ScreenRect{0, 0, engine::UiLayout::kReferenceWidth,
                                        engine::UiLayout::kReferenceHeight};
    const auto* layout = o.find<engine::UiLayout>();
    return layout ? layout->place(parent, 1) : parent;
}

void clickables(const engine::SceneObject& o, std::vector<engine::Button*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* b = o.find<engine::Button>(); b && b->clickable()) out.push_back(b);
    for (const engine::SceneObject* child : o.children()) clickables(*child, out);
}

// The button a player reads first: the highest on screen, then the leftmost.
engine::Button* firstClickable(const engine::SceneObject& panel) {
    std::vector<engine::Button*> buttons;
    clickables(panel, buttons);
    engine::Button* first = nullptr;
    engine::ScreenRect best;
    for (engine::Button* b : buttons) {
        const engine::ScreenRect r = referenceRect(b->object());
        if (!first || r.y < best.y - 0.5f || (std::abs(r.y - best.y) <= 0.5f && r.x < best.x)) {
            first = b;
            best = r;
        }
    }
    return first;
}

// The last shown panel (an object with a visible layout but no button of its own) holding a
// button, in drawing order: parents before their children, earlier siblings first.
void lastPanel(const engine::SceneObject& o, engine::Button*& found) {
    if (!o.activeInHierarchy()) return;
    const auto* layout = o.find<engine::UiLayout>();
    if (layout && layout->opacity > 0 && !o.find<engine::Button>())
        if (engine::Button* b = firstClickable(o)) found = b;
    for (const engine::SceneObject* child : o.children()) lastPanel(*child, found);
}

}  // namespace

engine::DrivingControl* shownDrivingControl(const engine::Scene& scene, std::string_view input) {
    for (engine::DrivingControl* c : scene.findAll<engine::DrivingControl>())
        if (c->input == input && c->isActiveAndEnabled() && c->interactable) return c;
    return nullptr;
}

engine::Button* shownButtonFor(const engine::Scene& scene, std::string_view operation) {
    for (engine::Button* b : scene.findAll<engine::Button>())
        if (b->operation == operation && b->clickable()) return b;
    return nullptr;
}

engine::Button* firstButtonOfShownPanel(const engine::Scene& scene) {
    engine::Button* found = nullptr;
    for (const engine::SceneObject* root : scene.roots()) lastPanel(*root, found);
    return found;
}

}  // namespace app
