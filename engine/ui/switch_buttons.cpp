/*
 * Keeps two objects in step with whether a watched component is enabled, showing one and hiding
 * the other. The state is read afresh on enabling and at each late update, so no change has to be
 * announced.
 */
#include "engine/ui/switch_buttons.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

namespace {

const Component* watchedComponent(const SwitchButtons& s) {
    if (!s.watched) return nullptr;
    for (const auto& c : s.watched->components())
        if (c->type().name == s.component) return c.get();
    return nullptr;
}

// An unset object is passed over, and setActive() is called only on a real change, not again at
// every update.
void showIf(SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

}  // namespace

void SwitchButtons::onEnable() {
    showTheOneThatChanges();
}

void SwitchButtons::lateUpdate() {
    showTheOneThatChanges();
}

void SwitchButtons::showTheOneThatChanges() {
    const Component* c = watchedComponent(*this);
    // A missing object or component counts as off, so `whileOff` is the one shown.
    const bool on = c && c->enabled();
    showIf(whileOn, on);
    showIf(whileOff, !on);
}

std::optional<std::string> SwitchButtons::wiringProblem() const {
    // Checked from the outside in, since the later tests use the watched object.
    if (!whileOn || !whileOff) return "both buttons, whileOn and whileOff, must be set";
    if (!watched) return "no watched object is set";
    if (!watchedComponent(*this))
        return "'" + watched->path() + "' carries no " + component + " component";
    return std::nullopt;
}

}  // namespace engine

// The check puts wiringProblem() under the field "watched", whichever of the four fields is at
// fault.
TC_COMPONENT(engine::SwitchButtons, "SwitchButtons") {
    type.field("watched", &engine::SwitchButtons::watched)
        .field("component", &engine::SwitchButtons::component)
        .field("whileOn", &engine::SwitchButtons::whileOn)
        .field("whileOff", &engine::SwitchButtons::whileOff)
        .check("watched", [](const engine::SwitchButtons& s) { return s.wiringProblem(); });
}
