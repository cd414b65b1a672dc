#include "game/machines/machine_scene.hpp"

#include <string>
#include <variant>

#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/level/object_switches.hpp"
#include "game/scripting/player.hpp"

namespace game::machines {

GameManager* levelManager(const engine::Component& caller) {
    GameManager* manager = GameManager::instance.get();
    if (!manager) level::Platform(caller).logError(caller.type().name + ": no level manager");
    return manager;
}

engine::SceneObject* childOf(const engine::Component& caller, engine::SceneObject* parent,
                             std::size_t index) {
    if (!parent) return nullptr;
    if (index < parent->childCount()) return &parent->child(index);
    level::Platform(caller).logError(caller.type().name + ": " + parent->path() + " has no child " +
                                     std::to_string(index) + " (it has " +
                                     std::to_string(parent->childCount()) + ")");
    return nullptr;
}

void attach(engine::SceneObject* load, engine::SceneObject* parent) {
    if (load) load->setParent(parent, true);
}

void attachAt(engine::SceneObject* load, engine::SceneObject* parent,
              const engine::SceneObject* pose) {
    attach(load, parent);
    if (load && pose) load->setPose(pose->position(), pose->rotation());
}

void setBoxCollider(engine::SceneObject* object, bool on) {
    if (!object) return;
    if (auto* box = object->find<engine::BoxCollider>()) box->setEnabled(on);
}

void setKinematic(engine::SceneObject* object, bool kinematic) {
    if (!object) return;
    if (auto* body = object->find<engine::RigidBody>()) body->isKinematic = kinematic;
}

void setAnimatorOn(engine::SceneObject* object, bool on) {
    if (!object) return;
    if (auto* animator = object->find<engine::Animator>()) animator->setEnabled(on);
}

void setAnimatorBool(engine::SceneObject* object, std::string_view name, bool value) {
    if (!object) return;
    if (auto* animator = object->find<engine::Animator>()) animator->setBool(name, value);
}

engine::SceneObject* playerViewCamera(std::string_view field) {
    Player* player = Player::instance.get();
    if (!player) return nullptr;
    // Read through the registry: the view cameras are scene data of the player component,
    // named as the designers know them.
    const engine::FieldInfo* info = player->type().field(field);
    if (!info) return nullptr;
    const engine::FieldValue value = info->get(*player);
    const auto* object = std::get_if<engine::SceneObject*>(&value);
    return object ? *object : nullptr;
}

void showCongratulation(const engine::Component& caller, std::string_view viewCamera, bool on) {
    GameManager* manager = levelManager(caller);
    if (!manager) return;
    engine::SceneObject* overlay = childOf(caller, playerViewCamera(viewCamera), 0);
    if (on) {
        level::show(manager->CongratsText);
        level::show(overlay);
    } else {
        level::hide(overlay);
        level::hide(manager->CongratsText);
    }
}

}  // namespace game::machines
