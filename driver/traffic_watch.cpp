#include "driver/traffic_watch.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/traffic/city_traffic.hpp"
#include "game/traffic/traffic_rules.hpp"

namespace driver {

namespace {
constexpr float kCarHalfWidth = 0.9f;
constexpr float kMargin = 0.5f;  // metres beside the truck's sides that still count as its way

struct Reach {
    float front = 3.2f;  // metres from the truck's origin to its front
    float halfWidth = 1.2f;
};

// The front and the width of the truck's own box (the first solid one on it).
Reach reachOf(const engine::SceneObject& truck) {
    for (const auto& c : truck.components())
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c.get());
            box && !box->isTrigger())
            return {box->center().z + box->size().z * 0.5f, box->size().x * 0.5f};
    return {};
}
}  // namespace

float trafficAhead(const engine::VehicleController& vehicle) {
    const game::CityTraffic* traffic = game::CityTraffic::instance.get();
    if (!traffic) return kTrafficLookAhead;
    const engine::SceneObject& truck = vehicle.object();
    const engine::Vec3 f = truck.rotation().rotate({0, 0, 1});
    const engine::Vec3 forward = engine::Vec3{f.x, 0, f.z}.normalized();
    const Reach reach = reachOf(truck);
    const game::traffic::Corridor way{truck.position(), forward, reach.front,
                                      reach.halfWidth + kMargin, kTrafficLookAhead};
    // Kept from call to call: the driver asks every step, and the points need no new memory.
    thread_local std::vector<engine::Vec3> corners;
    corners.clear();
    const float carHalf = traffic->carLength * 0.5f;
    // A car whose centre lies farther off than the corridor's farthest corner and the car's
    // own half-diagonal (with a metre to spare for rounding) has no point inside the corridor.
    const float outOfReach =
        std::hypot(std::fabs(way.halfLength) + way.reach + 0.5f, way.halfWidth) +
        std::hypot(std::fabs(carHalf), kCarHalfWidth) + 1;
    for (const game::CityCar& car : traffic->carStates()) {
        const float dx = car.position.x - way.position.x, dz = car.position.z - way.position.z;
        if (dx * dx + dz * dz > outOfReach * outOfReach) continue;
        const engine::Vec3 side{car.forward.z, 0, -car.forward.x};
        for (const float along : {-carHalf, 0.0f, carHalf})
            for (const float across : {-kCarHalfWidth, 0.0f, kCarHalfWidth})
                corners.push_back(car.position + car.forward * along + side * across);
    }
    return game::traffic::freeRoadAhead(way, corners);
}

}  // namespace driver
