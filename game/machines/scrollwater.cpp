#include "game/machines/scrollwater.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/renderer.hpp"
#include "game/level/level_platform.hpp"
#include "game/machines/machine_motion.hpp"

namespace game {

void Scrollwater::start() {
    rend = object().find<engine::Renderer>();
    if (!rend)
        level::Platform(*this).logError("Scrollwater: " + object().path() + " has no Renderer");
}

// The offset changes this renderer's own copy of the material, so other surfaces that share
// the material keep theirs.
void Scrollwater::update() {
    if (!rend) return;
    rend->setMainTextureOffset({machines::waterOffset(engine().time().time, scrollSpeed), 0});
}

}  // namespace game

TC_COMPONENT(game::Scrollwater, "Scrollwater") {
    type.field("scrollSpeed", &game::Scrollwater::scrollSpeed)
        .field("rend", &game::Scrollwater::rend);
}
