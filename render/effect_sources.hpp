#pragma once
// What the frame's effects come from, read from the scene as it is drawn and never written
// back: each vehicle (its pose, pedals and speed, for its exhaust, brake lights and stack),
// each wheel's contact with the ground and what it rolls on, and the checkpoints' markers.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class SceneObject;
}

namespace render {

struct DrawGroup;
struct Instance;

struct VehicleEffects {
    glm::mat4 body{1};       // the vehicle's object, unscaled
    glm::vec3 boxCentre{0};  // its collider box, in the object's frame
    glm::vec3 boxSize{1};
    float throttle = 0, brake = 0;
    float speed = 0;  // metres a second along its heading; negative backwards
    bool engineRunning = false;
};

enum class Surface : std::uint8_t { None, Grass, Water };

struct WheelContact {
    glm::vec3 point{0};      // where the tyre meets the ground
    float rollingSpeed = 0;  // metres a second at the tyre's tread
    Surface surface = Surface::None;
};

struct CheckpointMark {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    bool passed = false;  // the "After" marker: the burst; else the gantry still to pass
};

struct EffectSources {
    std::vector<VehicleEffects> vehicles;
    std::vector<WheelContact> wheels;
    std::vector<CheckpointMark> checkpoints;

    void clear();
    // Notes what `object` (shown) adds to the effects; `kinds` are its components' kinds
    // (ComponentKinds).
    void notice(const engine::SceneObject& object, std::uint8_t kinds);
    // What each wheel rolls on: the highest grass or water shape beneath it, if any.
    void classifyWheels(const std::vector<const DrawGroup*>& groups);
};

// The vehicle's exhaust stack (a cylinder) and brake lamps (boxes, glowing while braking),
// as instances of the box and cylinder groups. Where the stack's top is: the exhaust's mouth.
void dressVehicle(const VehicleEffects& vehicle, std::vector<Instance>& boxes,
                  std::vector<Instance>& cylinders);
glm::vec3 exhaustMouth(const VehicleEffects& vehicle);

}  // namespace render
