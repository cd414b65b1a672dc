/*
 * Keeps the last controller passed to controllerStarted() as the current one through a weak
 * reference, and looks the package up among the engine's services.
 */
#include "engine/vehicle/vehicle_package.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace engine {

void VehiclePackage::setControlScheme(int scheme) {
    // Checked before the cast, which would let 3 through as well; on a throw scheme_ keeps its old
    // value.
    if (scheme < 0 || scheme > 2)
        throw Error("control scheme " + std::to_string(scheme) +
                    " does not exist: 0 is touch buttons, 1 gyroscope, 2 steering wheel");
    scheme_ = static_cast<ControlScheme>(scheme);
}

VehicleController* VehiclePackage::currentController() const {
    return current_.get();
}

void VehiclePackage::controllerStarted(VehicleController& controller) {
    current_.reset(&controller);
}

VehiclePackage* VehiclePackage::find(const Engine& engine) {
    return engine.findService<VehiclePackage>();
}

// For callers that cannot go on without the package; find() leaves the null case to the caller.
VehiclePackage& VehiclePackage::of(const Engine& engine) {
    if (VehiclePackage* p = find(engine)) return *p;
    throw Error("the vehicle package was not provided: the host must provide a VehiclePackage");
}

}  // namespace engine
