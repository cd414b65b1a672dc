#include "game/scripting/car_wheels.hpp"

#include <algorithm>
#include <array>
#include <cmath>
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

// A car standing in its lane rocks on its springs by far less than a millimetre: its tires
// stay where they were last placed until it moves more than this, turns, or a wheel rolls.
constexpr float kStillMetres = 0.001f;
constexpr float kStillTurn = 1e-4f;  // of any component of the rotation: about 0.01 degrees
constexpr float kStillRpm = 1;       // a tire's turn in a frame at this: a tenth of a degree
constexpr int kStillFrames = 10;     // and they are placed again after this many frames anyway

bool nearlySame(engine::Quat a, engine::Quat b) {
    return std::fabs(a.x - b.x) < kStillTurn && std::fabs(a.y - b.y) < kStillTurn &&
           std::fabs(a.z - b.z) < kStillTurn && std::fabs(a.w - b.w) < kStillTurn;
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
    if (tiresStandAsPlaced()) {
        ++placed_.framesAgo;
        return;
    }
    notePlaced();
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

bool CarWheels::tiresStandAsPlaced() const {
    if (!placed_.once || placed_.framesAgo >= kStillFrames ||
        placed_.steering.size() != WheelColliders.size())
        return false;
    const engine::Vec3 moved = object().position() - placed_.position;
    if (engine::dot(moved, moved) >= kStillMetres * kStillMetres ||
        !nearlySame(object().rotation(), placed_.rotation))
        return false;
    for (std::size_t i = 0; i < WheelColliders.size(); ++i)
        if (const engine::WheelCollider* wheel = WheelColliders[i];
            wheel &&
            (wheel->steerAngle != placed_.steering[i] || std::fabs(wheel->rpm()) >= kStillRpm))
            return false;
    return true;
}

void CarWheels::notePlaced() {
    placed_.once = true;
    placed_.framesAgo = 0;
    placed_.position = object().position();
    placed_.rotation = object().rotation();
    placed_.steering.resize(WheelColliders.size());
    for (std::size_t i = 0; i < WheelColliders.size(); ++i) {
        const engine::WheelCollider* wheel = WheelColliders[i];
        placed_.steering[i] = wheel ? wheel->steerAngle : 0;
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
