#pragma once
// The rules of the HUD, without a scene: which place of the level's route the player heads
// for, what the objective line says, where the guidance arrow points in the vehicle's frame,
// how the minimap projects the city, and the words of the speed, cash and distance lines.
// `Hud` (hud.hpp) feeds them from the gameplay scene every frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quat.hpp"
#include "engine/math/vec3.hpp"
#include "engine/ui/guidance.hpp"

namespace game {
struct LevelRules;
}

namespace game::hud {

// What a waypoint asks of the player. Controls are the machine's sliders and buttons
// (a waypoint's "slider", "press" and "wait"): the player works them, drives nowhere.
enum class LegKind { Pass, Attach, Toll, Park, Control };
LegKind legKindOf(std::string_view stop);

struct Leg {
    LegKind kind = LegKind::Pass;
    engine::Vec3 place{};  // where the truck drives to (a control's place means nothing)
    float radius = 4;      // the waypoint's own "arrived" radius
    bool shown = false;    // for a control: it shows on the screen
};

// Metres beyond a waypoint's radius within which the HUD counts a place reached: a player
// steers less tightly than the campaign driver. A waypoint of a small radius gets at most
// one and a half times its radius.
inline constexpr float kReachSlack = 6;

// The leg of the route the player is on. A pass-through point is done once the vehicle comes
// near it or gets past it (also by reaching a point further on before the next stop); a
// stop once the vehicle reached it while the player drove and then either the game took the
// driving controls (the coupling, the closing scene) or the vehicle left it again, or once
// the game took the controls from a player who drove near it; a toll lane once the vehicle
// is through the plaza (only forward, once paid, in any lane); a run of controls once the
// driving controls come back. Whenever the machine's controls after the next stop show, the
// route is at them.
class RouteProgress {
public:
    // Once a frame, with the route's legs as they stand now, where the driven vehicle is and
    // whether the driving controls are the player's.
    void update(const std::vector<Leg>& legs, engine::Vec3 vehicle, bool driving);
    // The leg being done; the route's length once every leg is.
    std::size_t next() const { return next_; }

private:
    bool stepOnce(const std::vector<Leg>& legs, engine::Vec3 vehicle, bool driving);
    bool stopDone(const Leg& leg, engine::Vec3 vehicle, bool driving) const;
    void enter(const std::vector<Leg>& legs, std::size_t index, engine::Vec3 vehicle);

    std::size_t next_ = 0;
    bool begun_ = false;
    engine::Vec3 from_{};  // where the stretch to the leg begins
    bool reachedDriving_ = false;
    bool drove_ = false;  // the player had the driving controls on this leg
};

// The first stop (or the first control) at or after `from`: the place the objective leads
// to; the route's length when none follows.
std::size_t stopAhead(const std::vector<Leg>& legs, std::size_t from);

// The objective line of each leg, in the level's words (its row of game/state/levels.hpp):
// "Drive to the oil tanker", "Pay at the toll plaza", "Park at the filling station", and the
// level's machine work for the legs done at a machine (a run of controls, or the driving
// after the route's last stop, which the level's forklift does).
std::vector<std::string> objectives(const std::vector<Leg>& legs, const LevelRules& rules);
inline constexpr std::string_view kStartTheEngine = "Start the engine";

// Degrees clockwise from straight ahead at which `to` lies, seen from a vehicle at `from`
// facing `facing`: 0 ahead, 90 on the right, ±180 behind. Heights do not count.
float bearingDegrees(engine::Vec3 from, engine::Quat facing, engine::Vec3 to);
// The way `facing` looks across the ground, clockwise from the world's +z.
float headingDegrees(engine::Quat facing);
float flatDistance(engine::Vec3 a, engine::Vec3 b);

// The whole numbers the labels show, and their words: the HUD writes a label again only when
// its number changes.
long shownKmh(float kmh);                 // 42 for 41.6 km/h, either way
long shownMetres(float metres);           // 8 for 8.4 m, 350 for 354 m (tens beyond 100 m)
std::string speedText(long kmh);          // "42 km/h"
std::string distanceText(long metres);    // "350 m"
std::string cashText(std::int32_t cash);  // "Cash 1250": the number as the menus show it

// The four corners of a flat shape's top, in the world: the object at `position`, turned by
// `rotation` and scaled by `scale`, its plane of `size` centred on `center` and turned by
// `planeRotation` in the object's frame (engine/ui/shape.hpp).
struct PlaneOnObject {
    engine::Vec3 position{};
    engine::Quat rotation{};
    engine::Vec3 scale{1, 1, 1};
    engine::Vec3 center{};
    engine::Quat planeRotation{};
    engine::Vec3 size{1, 1, 1};
};
std::array<engine::Vec3, 4> planeCorners(const PlaneOnObject& plane);

// The minimap: seen from above, north (+z) up, `metresAcross` of the city across its square,
// centred on the vehicle.
struct MapFrame {
    engine::Vec3 centre{};
    float metresAcross = 360;

    engine::MapPoint project(engine::Vec3 world) const;
    // Whether something within `radius` metres of `world` can show on the map.
    bool mayShow(engine::Vec3 world, float radius) const;
};

// Which parts of the HUD the state of the level allows, with no panel over the level (then
// nothing shows). The overlap with the game's own panels and buttons comes on top
// (hud_layout.hpp).
struct Moment {
    bool driving = false;        // the driving controls show
    bool engineToStart = false;  // the engine button shows
    bool machineWork = false;    // the route is at a machine's controls and they show
    bool placeAhead = false;     // the route has a place to drive to
};
struct Shows {
    bool speed = false, cash = false, objective = false, guide = false, map = false;
    bool operator==(const Shows&) const = default;
};
Shows shows(const Moment& moment);

}  // namespace game::hud
