#pragma once
// The scenes `load` can name on the command line: the game's own, from content/scenes/.

namespace engine {
class Engine;
}

namespace scenario {

void registerContentScenesForScenarios(engine::Engine& engine);

}  // namespace scenario
