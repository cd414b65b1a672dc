#include "game/scripting/tree_falling.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/level/level_platform.hpp"
#include "game/level/object_switches.hpp"

namespace game {

namespace {
void letFall(engine::SceneObject* part) {
    if (!part) return;
    if (auto* body = part->find<engine::RigidBody>()) body->isKinematic = false;
}
}  // namespace

void TreeFalling::start() {
    level::Platform(*this).setScreenNeverSleeps();
}

void TreeFalling::onTriggerEnter(engine::Component& other) {
    startSequence(fall(other.object().tag), "Fall");
}

// Only the timber yard's forklift fells a tree; a later hit runs again and changes nothing.
engine::TimedSequence TreeFalling::fall(std::string tag) {
    if (tag != "Lvl6ForkLifter") co_return;
    letFall(Tree);
    letFall(Leafs);
    co_await engine::seconds(1);
    level::hide(Leafs);
    co_await engine::seconds(28);
    level::hide(Tree);
}

}  // namespace game

TC_COMPONENT(game::TreeFalling, "TreeFalling") {
    type.field("Tree", &game::TreeFalling::Tree).field("Leafs", &game::TreeFalling::Leafs);
}
