/*
 * Collects what the effects need from the scene's objects and shapes the parts drawn onto each
 * vehicle. notice() appends vehicles, grounded wheels and checkpoint markers, and classifyWheels()
 * then fills in the surface under each wheel from the drawn shapes. Wheels are added with no
 * surface, so the classification has to follow the last notice(), and clear() comes before a new
 * collection.
 */
#include "render/effect_sources.hpp"

#include "render/component_kinds.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "render/scene_view.hpp"

namespace render {

namespace {

constexpr int kGrassPattern = 6, kWaterPattern = 5;

glm::vec3 toGlm(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}
glm::quat toGlm(engine::Quat q) {
    // glm's quaternion constructor takes w first.
    return {q.w, q.x, q.y, q.z};
}

glm::mat4 poseOf(const engine::SceneObject& object) {
    // No scale goes in, so offsets given in the object's frame keep their length in metres.
    return glm::translate(glm::mat4(1), toGlm(object.position())) *
           glm::mat4_cast(toGlm(object.rotation()));
}

bool hasChild(const engine::SceneObject& parent, std::string_view name) {
    const auto& children = parent.children();
    return std::any_of(children.begin(), children.end(),
                       [&](const engine::SceneObject* c) { return c->name == name; });
}

// A checkpoint is an object with the two markers "Before" (the gantry) and "After" (the burst).
bool isCheckpointMarker(const engine::SceneObject& object) {
    // Both markers must stand under the same parent, so a lone object that happens to be called
    // "After" is not taken for one.
    const engine::SceneObject* parent = object.parent();
    return (object.name == "Before" || object.name == "After") && parent &&
           hasChild(*parent, "Before") && hasChild(*parent, "After");
}

Instance solidInstance(const glm::mat4& model, glm::vec3 size, glm::vec3 color) {
    return {model, glm::vec4(color, 1), glm::vec4(0), glm::vec4(size, 0), glm::vec4(0)};
}

// Whether `point` lies in the world-aligned box around the unit solid `model` stretches, or
// up to a metre above it.
bool insideBox(const glm::mat4& model, glm::vec3 point) {
    // The model's columns are the solid's stretched axes, and half the sum of their absolute
    // values is the half extent of the box around it. A solid 4 x 1 x 2 turned a quarter round the
    // vertical gives 1, 0.5 and 2.
    const glm::vec3 half = 0.5f * (glm::abs(glm::vec3(model[0])) + glm::abs(glm::vec3(model[1])) +
                                   glm::abs(glm::vec3(model[2])));
    const glm::vec3 off = glm::abs(point - glm::vec3(model[3]));
    return off.x <= half.x && off.y <= half.y + 1 && off.z <= half.z;
}

}  // namespace

void EffectSources::clear() {
    vehicles.clear();
    wheels.clear();
    checkpoints.clear();
}

void EffectSources::notice(const engine::SceneObject& object, std::uint8_t kinds) {
    // The kinds say only that such a component is there, so whether it is enabled still has to be
    // asked.
    const auto* v = kinds & kVehicleKind ? object.find<engine::VehicleController>() : nullptr;
    if (v && v->enabled()) {
        VehicleEffects e;
        e.body = poseOf(object);
        // A vehicle without a box collider keeps the defaults, a unit box at its origin, and its
        // stack and lamps are placed by that.
        if (const auto* box = object.find<engine::BoxCollider>()) {
            e.boxCentre = toGlm(box->center());
            e.boxSize = toGlm(box->size());
        }
        e.throttle = v->throttle();
        e.brake = v->brake();
        e.speed = v->forwardSpeed();
        e.engineRunning = v->engineRunning;
        vehicles.push_back(e);
    }
    const auto* w = kinds & kWheelKind ? object.find<engine::WheelCollider>() : nullptr;
    if (w && w->enabled() && w->isGrounded()) {
        // Turns a second times the circumference: a wheel of radius 0.5 at 120 rpm makes 2 x 3.14
        // = 6.28 m/s. The contact point is taken straight down in the world, however the wheel is
        // tilted.
        const float circumference = 2 * 3.14159265f * w->radius;
        wheels.push_back({toGlm(w->worldPosition()) - glm::vec3(0, w->radius, 0),
                          w->rpm() / 60 * circumference, Surface::None});
    }
    if (isCheckpointMarker(object))
        checkpoints.push_back(
            {toGlm(object.position()), toGlm(object.rotation()), object.name == "After"});
}

void EffectSources::classifyWheels(const std::vector<const DrawGroup*>& groups) {
    for (WheelContact& wheel : wheels) {
        float highest = -1e30f;
        for (const DrawGroup* g : groups)
            for (const Instance& shape : g->instances) {
                if (!insideBox(shape.model, wheel.point)) continue;  // spares the inverse
                // In the shape's own space the solid spans -0.5 to 0.5, so one footprint test
                // serves every rotation and scale.
                const glm::vec3 local =
                    glm::vec3(glm::inverse(shape.model) * glm::vec4(wheel.point, 1));
                if (std::abs(local.x) > 0.5f || std::abs(local.z) > 0.5f) continue;
                // The top is measured at the wheel's own place on the shape, so a sloping shape
                // gives its height there and not at its centre.
                const float top = (shape.model * glm::vec4(local.x, 0.5f, local.z, 1)).y;
                // A top may lie up to 0.3 m above the contact point, which leaves out decks
                // overhead: for a wheel at height 2, a top at 2.2 counts and one at 2.4 does not.
                // Among equal tops the first found stays.
                if (top > wheel.point.y + 0.3f || top <= highest) continue;
                highest = top;
                // Shapes of other patterns take part as well, so a road lying on grass, having the
                // higher top, sets the surface back to None.
                wheel.surface = g->pattern == kGrassPattern   ? Surface::Grass
                                : g->pattern == kWaterPattern ? Surface::Water
                                                              : Surface::None;
            }
    }
}

namespace {

// Behind the cab on the right, standing above the vehicle's box.
glm::vec3 localMouth(const VehicleEffects& v) {
    // A box of 2.5 x 3 x 6 centred on the origin puts the mouth at (1, 2.3, 0.78).
    return {v.boxCentre.x + 0.4f * v.boxSize.x, v.boxCentre.y + 0.5f * v.boxSize.y + 0.8f,
            v.boxCentre.z + 0.13f * v.boxSize.z};
}

}  // namespace

glm::vec3 exhaustMouth(const VehicleEffects& v) {
    return glm::vec3(v.body * glm::vec4(localMouth(v), 1));
}

void dressVehicle(const VehicleEffects& v, std::vector<Instance>& boxes,
                  std::vector<Instance>& cylinders) {
    const glm::vec3 mouth = localMouth(v);
    const float stackHeight = 2.3f;
    const glm::vec3 stackSize(0.16f, stackHeight, 0.16f);
    // The cylinder is centred half its height below the mouth, so its top ends exactly where
    // exhaustMouth() reports it. With the mouth 0.8 m above the box, the lower 1.5 m of the stack
    // reaches down beside or into it.
    const glm::mat4 stack =
        glm::scale(glm::translate(v.body, mouth - glm::vec3(0, stackHeight / 2, 0)), stackSize);
    cylinders.push_back(solidInstance(stack, stackSize, {0.55f, 0.56f, 0.58f}));
    // Well past white, so the lamp still burns red in the shade.
    const bool braking = v.brake > 0.05f;
    const glm::vec3 lamp = braking ? glm::vec3(4.0f, 0.3f, 0.2f) : glm::vec3(0.35f, 0.04f, 0.03f);
    const glm::vec3 lampSize(0.32f, 0.18f, 0.08f);
    for (float side : {-1.0f, 1.0f}) {
        // One lamp on each side, 0.6 m above the box's underside. The centre lies 0.02 m inside
        // the box's -Z face and the lamp is 0.08 m deep, so 0.02 m of it stands out and is not
        // hidden in the face.
        const glm::vec3 at(v.boxCentre.x + side * 0.38f * v.boxSize.x,
                           v.boxCentre.y - 0.5f * v.boxSize.y + 0.6f,
                           v.boxCentre.z - 0.5f * v.boxSize.z + 0.02f);
        boxes.push_back(
            solidInstance(glm::scale(glm::translate(v.body, at), lampSize), lampSize, lamp));
    }
}

}  // namespace render
