#pragma once
// A wheeled object of the city (a car in the toll lanes): its visible wheels follow its
// physics wheels, it may move its centre of mass, it raises a toll barrier while it stands in
// that barrier's lane, and it is held still while the player's truck touches it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/vec3.hpp"

namespace engine {
class SceneObject;
class WheelCollider;
}  // namespace engine

namespace game {

class CarWheels : public engine::Component {
public:
    std::vector<engine::ComponentRef<engine::WheelCollider>> WheelColliders;
    std::vector<engine::ObjectRef> tireMeshes;  // entry i follows wheel i
    bool useCustomCenterOfMass = false;
    engine::Vec3 centerOfMassOffset{};  // in the body's own frame

    void start() override;
    void update() override;
    void onTriggerStay(engine::Component& other) override;
    void onTriggerExit(engine::Component& other) override;

    void CheckCenterOfMass();
    void UpdateMeshesPositions();

    // What the scene check says of a tire list shorter than the wheel list, or nothing.
    static std::optional<std::string> tireListProblem(const CarWheels& wheels);

private:
    // Where the car stood and how its wheels were steered when its tires were last placed.
    struct TiresPlaced {
        bool once = false;
        int framesAgo = 0;
        engine::Vec3 position;
        engine::Quat rotation;
        std::vector<float> steering;
    };

    void reactToContact(const std::string& tag, bool staying);
    bool tiresStandAsPlaced() const;
    void notePlaced();
    bool reportedMissingTires_ = false;
    TiresPlaced placed_;
};

}  // namespace game
