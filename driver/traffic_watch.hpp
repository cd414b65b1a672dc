#pragma once
// What a driver sees of the city's traffic: how much free road lies ahead of the truck before
// the nearest car in its way (game/traffic/city_traffic.hpp), so that it brakes for one as a
// player would.

namespace engine {
class VehicleController;
}

namespace driver {

inline constexpr float kTrafficLookAhead = 45;  // metres watched ahead of the truck's front

// Metres from the vehicle's front to the nearest traffic car ahead of it and in its way, or
// kTrafficLookAhead when there is none (or no traffic).
float trafficAhead(const engine::VehicleController& vehicle);

}  // namespace driver
