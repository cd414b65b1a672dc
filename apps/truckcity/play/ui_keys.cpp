#include "apps/truckcity/play/ui_keys.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/vehicle/driving_control.hpp"

namespace app {

namespace {

engine::Button* firstClickable(const engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    if (auto* b = o.find<engine::Button>(); b && b->clickable()) return b;
    for (const engine::SceneObject* child : o.children())
        if (engine::Button* b = firstClickable(*child)) return b;
    return nullptr;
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

engine::Button* shownPauseButton(const engine::Scene& scene) {
    for (engine::Button* b : scene.findAll<engine::Button>())
        if (b->operation == "Pause" && b->clickable()) return b;
    return nullptr;
}

engine::Button* firstButtonOfShownPanel(const engine::Scene& scene) {
    engine::Button* found = nullptr;
    for (const engine::SceneObject* root : scene.roots()) lastPanel(*root, found);
    return found;
}

}  // namespace app
