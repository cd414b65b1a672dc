/*
 * Defines which stops a waypoint may carry and registers the waypoint, the route and the per-level
 * route list as scene components. Two checks go with the waypoint's registration: one refuses a
 * stop outside the known list, the other a control stop without a control. Both return a message
 * for the designer, or nothing when the value is fine.
 */
#include "game/level/route.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

namespace {
// A new stop kind belongs here, and also in isDriven if the truck drives to it; otherwise
// controlMissing treats it as a control and demands an `at`. The text in unknownStop repeats this
// list by hand.
constexpr std::array<std::string_view, 7> kStops = {"",       "attach", "toll", "park",
                                                    "slider", "press",  "wait"};
}

engine::SceneObject& Waypoint::place() const {
    return at ? *at : object();
}

bool Waypoint::isDriven() const {
    return stop.empty() || stop == "attach" || stop == "toll" || stop == "park";
}

bool isKnownStop(const std::string& stop) {
    for (std::string_view known : kStops)
        if (stop == known) return true;
    return false;
}

}  // namespace game

namespace {
std::optional<std::string> unknownStop(const game::Waypoint& w) {
    if (game::isKnownStop(w.stop)) return std::nullopt;
    return "'" + w.stop +
           "' is no stop the driver knows: leave it empty, or attach, toll, park, slider, press "
           "or wait";
}

std::optional<std::string> controlMissing(const game::Waypoint& w) {
    // A wait may leave `at` out because it can run on its seconds alone, but a slider or press
    // stop has nothing to work without it.
    if (w.isDriven() || w.stop == "wait" || w.at) return std::nullopt;
    return "a " + w.stop + " stop names its control in 'at'";
}
}  // namespace

TC_COMPONENT(game::Waypoint, "Waypoint") {
    type.check("stop", &unknownStop)
        .check("at", &controlMissing)
        .field("speed", &game::Waypoint::speed)
        .field("stop", &game::Waypoint::stop)
        .field("at", &game::Waypoint::at)
        .field("value", &game::Waypoint::value)
        .field("seconds", &game::Waypoint::seconds)
        .field("radius", &game::Waypoint::radius)
        .field("reverse", &game::Waypoint::reverse);
}

TC_COMPONENT(game::Route, "Route") {
    const engine::FieldFlags required{.required = true, .perLevel = false, .assetDir = {}};
    type.field("waypoints", &game::Route::waypoints, required);
}

TC_COMPONENT(game::LevelRoutes, "LevelRoutes") {
    const engine::FieldFlags perLevel{.required = true, .perLevel = true, .assetDir = {}};
    type.field("routes", &game::LevelRoutes::routes, perLevel);
}
