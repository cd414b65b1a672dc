#include "game/scripting/tree_falling.hpp"

#include "engine/core/scene_object.hpp"
#include "game/level/level_platform.hpp"
#include "game/stage/scene_steps.hpp"

namespace game {

void TreeFalling::start() {
    level::Platform(*this).setScreenNeverSleeps();
}

void TreeFalling::onTriggerEnter(engine::Component& other) {
    startSequence(fall(other.object().tag), "Fall");
}

// Only the timber yard's forklift fells a tree; a later hit runs again and changes nothing.
engine::TimedSequence TreeFalling::fall(std::string tag) {
    if (tag != "Lvl6ForkLifter") co_return;
    steps::setKinematic(Tree, false);
    steps::setKinematic(Leafs, false);
    co_await engine::seconds(1);
    steps::hide(Leafs);
    co_await engine::seconds(28);
    steps::hide(Tree);
}

}  // namespace game

TC_COMPONENT(game::TreeFalling, "TreeFalling") {
    type.field("Tree", &game::TreeFalling::Tree).field("Leafs", &game::TreeFalling::Leafs);
}
