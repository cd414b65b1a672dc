#include "apps/truckcity/scenario/content_scenes.hpp"

#include "engine/core/engine.hpp"
#include "engine/io/content_scenes.hpp"

namespace scenario {

// Each scene file is read and checked again whenever it is loaded, as the game does; a
// broken one fails its `load` line with every problem listed.
std::function<void(engine::Engine&)> contentScenes(std::filesystem::path contentDir) {
    return [contentDir = std::move(contentDir)](engine::Engine& engine) {
        engine::registerContentScenes(engine.scenes(), engine::findContentDir(contentDir));
    };
}

}  // namespace scenario
