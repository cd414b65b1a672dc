#include "apps/truckcity/scenario/content_scenes.hpp"

namespace scenario {

// The scene files' loader has not landed yet; until it does, `load` finds no scene.
void registerContentScenesForScenarios(engine::Engine&) {}

}  // namespace scenario
