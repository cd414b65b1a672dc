#pragma once
// Which of the kinds of component a frame reads an object has, found once for each C++ type
// of component: a frame looks at every component of the city's thousands of objects, and
// asking each in turn whether it is a shape, a wheel or a vehicle (a dynamic_cast, a walk of
// the class's bases comparing names) took a tenth of a software-rendered frame.

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace render {

enum ComponentKind : std::uint8_t {
    kShapeKind = 1,
    kWheelKind = 2,
    kVehicleKind = 4,
    kRendererKind = 8,
};

class ComponentKinds {
public:
    // The kinds among `object`'s components, whatever their state: where one is there, the
    // caller asks the object for it as before (its first enabled one, say); where none is,
    // the caller need not ask.
    std::uint8_t of(const engine::SceneObject& object);

private:
    std::uint8_t kindOf(const engine::Component& component);
    std::unordered_map<const std::type_info*, std::uint8_t> known_;
};

}  // namespace render
