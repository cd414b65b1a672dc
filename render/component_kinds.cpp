/*
 * Tells which kinds of component an object carries by joining one bit mask per component, each
 * worked out by casts when its C++ type is first met and read from a map afterwards.
 */
#include "render/component_kinds.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/shape.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace render {

std::uint8_t ComponentKinds::of(const engine::SceneObject& object) {
    std::uint8_t kinds = 0;
    for (const auto& component : object.components()) kinds |= kindOf(*component);
    return kinds;
}

// Keyed by the type's own record: a type met under two records (across libraries) is only
// worked out twice.
std::uint8_t ComponentKinds::kindOf(const engine::Component& component) {
    const std::type_info* type = &typeid(component);
    const auto found = known_.find(type);
    if (found != known_.end()) return found->second;
    std::uint8_t kinds = 0;
    // Separate tests rather than a chain, so a type with several of these bases gets several bits.
    // A type with none is stored as 0, which spares it the casts next time too.
    if (dynamic_cast<const engine::Shape*>(&component)) kinds |= kShapeKind;
    if (dynamic_cast<const engine::WheelCollider*>(&component)) kinds |= kWheelKind;
    if (dynamic_cast<const engine::VehicleController*>(&component)) kinds |= kVehicleKind;
    if (dynamic_cast<const engine::Renderer*>(&component)) kinds |= kRendererKind;
    known_.emplace(type, kinds);
    return kinds;
}

}  // namespace render
