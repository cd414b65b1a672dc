#pragma once
// The scenes `load` can name on the command line: the game's own, from content/ (or the
// content folder --content names).

#include <filesystem>
#include <functional>

namespace engine {
class Engine;
}

namespace scenario {

// Registers the content scenes of `contentDir` (empty: the game's own content folder, as
// engine::findContentDir finds it) with each new engine.
std::function<void(engine::Engine&)> contentScenes(std::filesystem::path contentDir);

}  // namespace scenario
