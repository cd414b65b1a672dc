#pragma once
// Two widgets that a game fills every frame to show the player the way, drawn by the window
// with the rest of the UI: an arrow that points across the screen, and a small map seen from
// above. They hold only what to draw; where to point and what the map shows is the game's
// business.

#include <array>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vec3.hpp"

namespace engine {

class PointerArrow : public Component {
public:
    float angle = 0;  // degrees clockwise from straight up on the screen
    Vec3 color{1.0f, 0.78f, 0.15f};
};

// A place on a map widget: 0..1 across its square, x to the right and y down.
struct MapPoint {
    float x = 0, y = 0;
    bool operator==(const MapPoint&) const = default;
};

class MapView : public Component {
public:
    Vec3 groundColor{0.12f, 0.16f, 0.13f};
    Vec3 roadColor{0.55f, 0.56f, 0.6f};
    Vec3 routeColor{1.0f, 0.78f, 0.15f};
    Vec3 markerColor{1, 1, 1};
    float opacity = 0.85f;

    // Four-sided areas to fill (the roads), corners in order round each.
    std::vector<std::array<MapPoint, 4>> areas;
    // A line through these points, in order: the way ahead.
    std::vector<MapPoint> route;
    // The marker of whoever the map is about, and the way it faces (degrees clockwise from up).
    MapPoint marker{0.5f, 0.5f};
    float markerAngle = 0;
};

}  // namespace engine
