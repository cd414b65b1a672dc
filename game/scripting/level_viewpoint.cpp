/*
 * Puts a shared camera at the current level's viewpoint whenever it is enabled. onEnable picks the
 * entry by StaticState::LevelNo, and viewNear narrows it to one child by the truck's position.
 * Both must therefore be settled before the camera is shown, since a later move of the truck has
 * no effect until the next enable.
 */
#include "game/scripting/level_viewpoint.hpp"

#include <cstddef>

#include "engine/core/scene_object.hpp"
#include "game/level/game_manager.hpp"
#include "game/stage/scene_steps.hpp"
#include "game/state/static_state.hpp"

namespace game {

const engine::SceneObject& LevelViewpoint::viewNear(const engine::SceneObject& view,
                                                    const engine::SceneObject* truck) {
    if (view.children().empty()) return view;
    const engine::SceneObject* nearest = view.children().front();
    if (!truck) return *nearest;
    const engine::Vec3 at = truck->position();
    // The comparison is strict, so of two equally near children the earlier one is kept.
    for (const engine::SceneObject* child : view.children())
        if ((child->position() - at).length() < (nearest->position() - at).length())
            nearest = child;
    return *nearest;
}

void LevelViewpoint::onEnable() {
    const std::int32_t level = StaticState::LevelNo;
    if (level < 0 || static_cast<std::size_t>(level) >= views.size() || !views[level]) return;
    const GameManager* manager = GameManager::instance.get();
    steps::placeAt(&object(),
                   &viewNear(*views[level], manager ? manager->playerVehicle() : nullptr));
}

}  // namespace game

TC_COMPONENT(game::LevelViewpoint, "LevelViewpoint") {
    type.field("views", &game::LevelViewpoint::views);
}
