#include "game/scripting/car_wheels.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_platform.hpp"
#include "game/scripting/toll_plaza.hpp"
#include "game/stage/scene_steps.hpp"

namespace game {

namespace {
// The toll lanes the city's cars drive through: the outer lane of each direction.
constexpr std::array<std::string_view, 4> kCarLanes = {
    "TollPlazaGateGo1", "TollPlazaGateCome2", "2ndTollPlazaGateGo1", "2ndTollPlazaGateCome2"};

bool isCarLane(std::string_view tag) {
    return std::find(kCarLanes.begin(), kCarLanes.end(), tag) != kCarLanes.end();
}
}  // namespace

std::optional<std::string> CarWheels::tireListProblem(const CarWheels& wheels) {
    if (wheels.tireMeshes.size() >= wheels.WheelColliders.size()) return std::nullopt;
    return "has " + std::to_string(wheels.tireMeshes.size()) + " entries but WheelColliders has " +
           std::to_string(wheels.WheelColliders.size()) + ": every wheel needs its tire";
}

void CarWheels::start() {
    CheckCenterOfMass();
}

void CarWheels::update() {
    UpdateMeshesPositions();
}

void CarWheels::CheckCenterOfMass() {
    if (!useCustomCenterOfMass) return;
    if (auto* body = object().find<engine::RigidBody>()) body->setCenterOfMass(centerOfMassOffset);
}

void CarWheels::UpdateMeshesPositions() {
    for (std::size_t i = 0; i < WheelColliders.size(); ++i) {
        const engine::WheelCollider* wheel = WheelColliders[i];
        if (i >= tireMeshes.size()) {
            if (!reportedMissingTires_)
                level::Platform(*this).logError("CarWheels on " + object().path() +
                                                ": tireMeshes " + *tireListProblem(*this));
            reportedMissingTires_ = true;
            return;
        }
        if (wheel && tireMeshes[i])
            tireMeshes[i]->setPose(wheel->worldPosition(), wheel->worldRotation());
    }
}

void CarWheels::onTriggerStay(engine::Component& other) {
    reactToContact(other.object().tag, true);
}

void CarWheels::onTriggerExit(engine::Component& other) {
    reactToContact(other.object().tag, false);
}

// While in a lane its barrier stays up; the player's truck touching it holds it in place.
void CarWheels::reactToContact(const std::string& tag, bool staying) {
    GameManager* manager = GameManager::instance.get();
    if (const std::optional<TollLane> lane = tollLaneTagged(tag); manager && lane && isCarLane(tag))
        TollPlaza(*manager).setBarrier(lane->barrier, staying);
    if (tag == "Player") steps::setKinematic(&object(), staying);
}

}  // namespace game

TC_COMPONENT(game::CarWheels, "CarWheels") {
    using game::CarWheels;
    type.field("WheelColliders", &CarWheels::WheelColliders)
        .field("tireMeshes", &CarWheels::tireMeshes)
        .field("useCustomCenterOfMass", &CarWheels::useCustomCenterOfMass)
        .field("centerOfMassOffset", &CarWheels::centerOfMassOffset)
        .check("tireMeshes", &CarWheels::tireListProblem)
        .op("CheckCenterOfMass", &CarWheels::CheckCenterOfMass)
        .op("UpdateMeshesPositions", &CarWheels::UpdateMeshesPositions);
}
