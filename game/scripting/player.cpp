// The player component's start, the three trigger hooks that turn contacts into reactions,
// and its registration.

#include "game/scripting/player.hpp"

#include "engine/core/engine.hpp"
#include "engine/services/device.hpp"
#include "engine/services/log.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/scene_reach.hpp"
#include "game/state/static_state.hpp"

namespace game {

namespace {
// The overlay, child 0, of each closing camera.
std::optional<std::string> closingCamerasProblem(const Player& p) {
    // beginClosing and endClosing reach the overlay as child 0 of the camera they are given, so
    // the child's position matters, not its name. The check is registered under LastCam but covers
    // all four cameras.
    return first({
        needsChild(p.LastCam, 0, "LastCam"),
        needsChild(p.LastCam2, 0, "LastCam2"),
        needsChild(p.LastCam3, 0, "LastCam3"),
        needsChild(p.LastCam5, 0, "LastCam5"),
    });
}
}  // namespace

// SmoothCam is also a registered field, so a value set in the scene is cleared here. It has to
// start false: attachStep moves the view camera to the driving view only while the flag is still
// off.
void Player::start() {
    instance.publish(*this);
    SmoothCam = false;
    // The device service is optional; without one the sleep timeout stays as it was.
    if (auto* device = engine().findService<engine::Device>())
        device->setSleepTimeout(engine::SleepTimeout::never());
}

// Reactions act on the level manager's objects; a scene without one is told once in the log,
// not on every physics step of a contact.
bool Player::levelManagerThere() {
    // The reactions dereference the level manager without a test of their own, so each hook has to
    // ask here first.
    if (GameManager::instance) return true;
    if (!toldNoLevelManager_)
        engine::logLine(engine(), "Player: no GameManager in this scene; contacts are ignored");
    // The flag belongs to this component, so another truck logs its own line.
    toldNoLevelManager_ = true;
    return false;
}

// The level number is read at the moment of contact, not kept from start.
void Player::onTriggerEnter(engine::Component& other) {
    if (levelManagerThere()) reactToEntry(other, StaticState::LevelNo);
}

// AttachTrailer takes no level argument and reads LevelNo again when it runs.
void Player::onTriggerStay(engine::Component& other) {
    if (levelManagerThere()) reactToStay(other, StaticState::LevelNo);
}

void Player::onTriggerExit(engine::Component& other) {
    if (levelManagerThere()) reactToExit(other, StaticState::LevelNo);
}

}  // namespace game

// The level's row hands its closing and coupling scenes to startSequence by name, so the sequence
// names registered here must match the rows. TouchWater is not among them because it needs the
// touched volume, and reactToEntry starts it directly.
TC_COMPONENT(game::Player, "Player") {
    using game::Player;
    // Shared by the object references below; SmoothCam, a plain flag, goes without it.
    const engine::FieldFlags required{.required = true, .perLevel = false, .assetDir = {}};
    type.published(Player::instance)
        .field("SmoothCam", &Player::SmoothCam)
        .field("LastCam", &Player::LastCam, required)
        .field("LastCam2", &Player::LastCam2, required)
        .field("LastCam3", &Player::LastCam3, required)
        .field("LastCam5", &Player::LastCam5, required)
        .field("Lvl8StartCam", &Player::Lvl8StartCam, required)
        .field("PlayerAttachPoint", &Player::PlayerAttachPoint, required)
        .field("This", &Player::This, required)
        .check("LastCam", &game::closingCamerasProblem)
        .sequence("ForkliftHandOver", &Player::ForkliftHandOver)
        .sequence("OwnerScene", &Player::OwnerScene)
        .sequence("AttachTrailer", &Player::AttachTrailer)
        .sequence("ParkOilFilling", &Player::ParkOilFilling)
        .sequence("ParkOilPipe", &Player::ParkOilPipe)
        .sequence("ParkForklift", &Player::ParkForklift)
        .sequence("ParkCraneShip", &Player::ParkCraneShip)
        .sequence("ShipScene", &Player::ShipScene)
        .sequence("ParkFishContainer", &Player::ParkFishContainer)
        .sequence("ParkCraneSite", &Player::ParkCraneSite)
        .sequence("AnimalsLeave", &Player::AnimalsLeave)
        .sequence("AnimalsLoaded", &Player::AnimalsLoaded)
        .sequence("AnimalsCollected", &Player::AnimalsCollected);
}
