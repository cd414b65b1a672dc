#pragma once
// The HUD of the gameplay scene: the speed of the vehicle being driven, the cash, an
// objective line that says what to do now, a guidance arrow toward the next place of the
// level's route (in the vehicle's frame) with its distance, and a minimap of the roads
// around the vehicle with the way to that place. Its parts are UI objects of the scene
// (labels, a `PointerArrow`, a `MapView`) that the window draws with the rest of the UI; the
// HUD writes them in its late per-frame step and shows each only while it has something to
// say and covers none of the game's own panels and buttons (hud_rules.hpp, hud_layout.hpp).
//
// The route is the scene's `LevelRoutes` entry for the level (game/level/route.hpp), read as
// it stands every frame, so a place a designer moves moves the guidance; the roads are the
// scene's road planes (`Shape`s with the "road" pattern), taken in the start step.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/math/vec3.hpp"
#include "game/hud/hud_rules.hpp"

namespace engine {
class MapView;
class PointerArrow;
class TextLabel;
class VehicleController;
}  // namespace engine

namespace game {

class GameManager;
class Waypoint;

class Hud : public engine::Component {
public:
    engine::ObjectRef ui;  // the game's own UI, which the HUD never covers
    engine::ComponentRef<engine::TextLabel> speed;
    engine::ComponentRef<engine::TextLabel> cash;
    engine::ComponentRef<engine::TextLabel> objective;
    engine::ObjectRef guide;  // holds the arrow and the distance
    engine::ComponentRef<engine::PointerArrow> arrow;
    engine::ComponentRef<engine::TextLabel> distance;
    engine::ComponentRef<engine::MapView> map;
    float mapMetres = 360;  // of the city across the minimap

    void start() override;
    void lateUpdate() override;

private:
    struct Road {
        std::array<engine::Vec3, 4> corners;
        engine::Vec3 middle;
        float reach;  // from the middle to the farthest corner
    };

    void takeRoute();
    void takeRoads();
    void takeWhatIsInTheWay();
    void readLegs();
    static bool panelOverTheLevel(const GameManager& manager);
    hud::Moment momentNow(const GameManager& manager, engine::Vec3 vehicle, bool driving) const;
    // `engineFirst`: the objective is to start the engine, whatever the route says.
    void write(const hud::Shows& shows, const engine::VehicleController& driven,
               std::int32_t cashNow, bool engineFirst);
    void writeObjective(bool engineFirst, std::size_t next);
    void drawMap(const engine::SceneObject& vehicle);
    void showParts(hud::Shows shows);

    std::vector<const Waypoint*> waypoints_;
    std::vector<hud::Leg> legs_;
    std::vector<std::string> objectives_;
    std::vector<Road> roads_;
    // The game's own UI on the place of each part: speed, cash, objective, guide, map.
    std::array<std::vector<const engine::SceneObject*>, 5> inTheWay_;
    hud::RouteProgress progress_;
    // What each label shows now: a label is formatted again only when its number changes.
    struct Shown {
        std::optional<long> kmh, metres;
        std::optional<std::int32_t> cash;
        std::optional<std::size_t>
            objective;  // which line: an objective's index, or a key of hud.cpp
    };
    Shown shown_;
};

}  // namespace game
