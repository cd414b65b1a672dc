#pragma once
// Each level's way through the city, as scene data: from the start to the trailer, through
// the toll lanes, to the parking place and on to the cargo machine's controls. The campaign
// driver follows it with the player's own inputs; designers move a place and the route moves
// with it, because a waypoint names the place (`at`) instead of copying its coordinates.
//
// `LevelRoutes` holds one `Route` per level (a per-level list, so a level without a route or
// a route naming a missing waypoint is a validation error that names the level's entry and
// the field).

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class Waypoint : public engine::Component {
public:
    // km/h on the stretch that leads to this waypoint.
    float speed = 30;
    // What the driver does on arriving: "" drives through; "attach" stops in the attach
    // volume and waits for the coupling; "toll" stops in the lane and pays; "park" drives into
    // the parking place and lets the closing scene run; "slider" drags the slider on `at` to
    // `value`; "press" presses the button on `at` once it shows; "wait" waits until `at`
    // shows (or `seconds` pass when it names nothing).
    std::string stop;
    // The place or control the waypoint stands for; none: the waypoint's own position.
    engine::ObjectRef at;
    float value = 0;    // the slider's value, for "slider"
    float seconds = 0;  // game seconds to wait after the action (or for "wait")
    // Metres: how near the truck must come to count as arrived.
    float radius = 4;
    // Backs up to it (the brake pedal at a standstill drives backwards).
    bool reverse = false;

    // Where the truck drives to: `at`'s position, else the waypoint's own.
    engine::SceneObject& place() const;
    bool isDriven() const;  // a place the truck drives to, rather than a control to work
};

class Route : public engine::Component {
public:
    std::vector<engine::ComponentRef<Waypoint>> waypoints;
};

class LevelRoutes : public engine::Component {
public:
    std::vector<engine::ComponentRef<Route>> routes;  // by level index
};

// The stop kinds a waypoint may name.
bool isKnownStop(const std::string& stop);

}  // namespace game
