#include "game/scripting/level_viewpoint.hpp"

#include <cstddef>

#include "engine/core/scene_object.hpp"
#include "game/stage/scene_steps.hpp"
#include "game/state/static_state.hpp"

namespace game {

void LevelViewpoint::onEnable() {
    const std::int32_t level = StaticState::LevelNo;
    if (level < 0 || static_cast<std::size_t>(level) >= views.size() || !views[level]) return;
    steps::placeAt(&object(), views[level]);
}

}  // namespace game

TC_COMPONENT(game::LevelViewpoint, "LevelViewpoint") {
    type.field("views", &game::LevelViewpoint::views);
}
