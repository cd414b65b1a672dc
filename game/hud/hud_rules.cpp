#include "game/hud/hud_rules.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/state/levels.hpp"

namespace game::hud {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
// Metres from a point within which going beyond it counts as passing it: a junction's width.
constexpr float kPassedWithin = 30;
// Metres from a coupling or parking place within which the game taking the controls from a
// player who drove there means the truck is there: a place's volume may be broad.
constexpr float kTakenWithin = 25;

bool isStop(LegKind kind) {
    return kind != LegKind::Pass;
}

// A small radius asks for care (a forklift's load, a toll lane): its slack is small too.
float slackOf(const Leg& leg) {
    return std::min(kReachSlack, 1.5f * leg.radius);
}

float reachOf(const Leg& leg) {
    return leg.radius + slackOf(leg);
}

// A stop is left once the vehicle is well beyond where it counted as reached, so that one
// standing at the edge does not flicker between the two.
float leftOf(const Leg& leg) {
    return leg.radius + 2 * slackOf(leg);
}

// Beyond `place`, seen from `from`, and near it: the vehicle drove past it. One far off to a
// side has gone astray, not past, and the arrow still leads it back.
bool passed(engine::Vec3 from, engine::Vec3 place, engine::Vec3 vehicle) {
    const engine::Vec3 along{place.x - from.x, 0, place.z - from.z};
    const engine::Vec3 left{place.x - vehicle.x, 0, place.z - vehicle.z};
    return engine::dot(along, left) < 0 && flatDistance(vehicle, place) <= kPassedWithin;
}

std::string orPlain(std::string_view word, std::string_view plain) {
    return std::string(word.empty() ? plain : word);
}
}  // namespace

LegKind legKindOf(std::string_view stop) {
    if (stop.empty()) return LegKind::Pass;
    if (stop == "attach") return LegKind::Attach;
    if (stop == "toll") return LegKind::Toll;
    if (stop == "park") return LegKind::Park;
    return LegKind::Control;
}

// --- the leg being done --------------------------------------------------------------------

void RouteProgress::enter(const std::vector<Leg>& legs, std::size_t index, engine::Vec3 vehicle) {
    next_ = index;
    // The stretch to a leg runs from the place before it, wherever the vehicle came from.
    const bool afterPlace =
        index > 0 && index <= legs.size() && legs[index - 1].kind != LegKind::Control;
    from_ = afterPlace ? legs[index - 1].place : vehicle;
    reachedDriving_ = false;
    drove_ = false;
}

bool RouteProgress::stopDone(const Leg& leg, engine::Vec3 vehicle, bool driving) const {
    const float metres = flatDistance(vehicle, leg.place);
    // Through a barrier is only forward, and only once paid: in this lane or the next one.
    if (leg.kind == LegKind::Toll)
        return metres > reachOf(leg) && passed(from_, leg.place, vehicle);
    // The coupling or the closing scene took the controls as the truck drove in, wherever in
    // the place's volume that was.
    if (!driving && drove_ && metres <= kTakenWithin) return true;
    return reachedDriving_ && (!driving || metres > leftOf(leg));
}

// The controls after the next stop show while the driving ones do not: whatever the truck
// did, the level has reached its machine.
std::optional<std::size_t> machineReached(const std::vector<Leg>& legs, std::size_t from,
                                          bool driving) {
    const std::size_t stop = stopAhead(legs, from);
    if (driving || stop + 1 >= legs.size() || legs[stop].kind == LegKind::Control) return {};
    for (std::size_t i = stop + 1; i < legs.size() && legs[i].kind == LegKind::Control; ++i)
        if (legs[i].shown) return stop + 1;
    return {};
}

// One step along the route; whether the leg changed.
bool RouteProgress::stepOnce(const std::vector<Leg>& legs, engine::Vec3 vehicle, bool driving) {
    if (legs[next_].kind == LegKind::Control) {
        std::size_t after = next_;
        while (after < legs.size() && legs[after].kind == LegKind::Control) ++after;
        if (!driving || after == legs.size()) return false;
        enter(legs, after, vehicle);
        return true;
    }
    drove_ = drove_ || driving;
    if (const auto machine = machineReached(legs, next_, driving)) {
        enter(legs, *machine, vehicle);
        return true;
    }
    // Any point up to the next stop that the vehicle is near counts, so a player who cut a
    // corner is not sent back to it. A machine's points after the last stop lie close
    // together and come in their order: only the next one counts there.
    const std::size_t stop = stopAhead(legs, next_);
    const std::size_t last = stop < legs.size() ? stop : next_;
    for (std::size_t i = next_; i <= last; ++i) {
        if (legs[i].kind == LegKind::Control) break;
        if (flatDistance(vehicle, legs[i].place) > reachOf(legs[i])) continue;
        if (legs[i].kind == LegKind::Pass) {
            enter(legs, i + 1, vehicle);
            return true;
        }
        if (i != next_) enter(legs, i, vehicle);
        reachedDriving_ = reachedDriving_ || driving;
        break;
    }
    const Leg& leg = legs[next_];
    if (leg.kind == LegKind::Pass && next_ + 1 < legs.size() && passed(from_, leg.place, vehicle)) {
        enter(legs, next_ + 1, vehicle);
        return true;
    }
    if (isStop(leg.kind) && stopDone(leg, vehicle, driving)) {
        enter(legs, next_ + 1, vehicle);
        return true;
    }
    return false;
}

void RouteProgress::update(const std::vector<Leg>& legs, engine::Vec3 vehicle, bool driving) {
    if (!begun_) {
        begun_ = true;
        enter(legs, 0, vehicle);
    }
    // A frame may pass several points (a jump over a junction), never more than the route.
    for (std::size_t steps = 0; next_ < legs.size() && steps <= legs.size(); ++steps)
        if (!stepOnce(legs, vehicle, driving)) break;
}

std::size_t stopAhead(const std::vector<Leg>& legs, std::size_t from) {
    for (std::size_t i = from; i < legs.size(); ++i)
        if (isStop(legs[i].kind)) return i;
    return legs.size();
}

// --- the objective line --------------------------------------------------------------------

std::vector<std::string> objectives(const std::vector<Leg>& legs, const LevelRules& rules) {
    std::size_t lastPark = legs.size();
    for (std::size_t i = 0; i < legs.size(); ++i)
        if (legs[i].kind == LegKind::Park) lastPark = i;
    std::vector<std::string> lines(legs.size());
    std::size_t machinePhase = 0;
    bool inMachine = false;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const std::size_t stop = stopAhead(legs, i);
        const LegKind kind = stop < legs.size() ? legs[stop].kind : LegKind::Control;
        if (kind != LegKind::Control) {
            if (inMachine) ++machinePhase;
            inMachine = false;
        }
        switch (kind) {
            case LegKind::Attach:
                lines[i] = "Drive to the " + orPlain(rules.trailerName, "trailer");
                break;
            case LegKind::Toll:
                lines[i] = "Pay at the toll plaza";
                break;
            case LegKind::Park: {
                const bool meeting = stop != lastPark && !rules.meetingPlaceName.empty();
                lines[i] =
                    "Park at the " + orPlain(meeting ? rules.meetingPlaceName : rules.lastPlaceName,
                                             "parking place");
                break;
            }
            case LegKind::Pass:
            case LegKind::Control: {
                inMachine = true;
                const std::size_t phase = std::min(machinePhase, rules.machineWork.size() - 1);
                lines[i] = orPlain(rules.machineWork[phase], "Work the machine's controls");
                break;
            }
        }
    }
    return lines;
}

// --- directions and words ------------------------------------------------------------------

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float bearingDegrees(engine::Vec3 from, engine::Quat facing, engine::Vec3 to) {
    const engine::Vec3 local = facing.inverse().rotate(to - from);
    if (std::fabs(local.x) < 1e-6f && std::fabs(local.z) < 1e-6f) return 0;
    return std::atan2(local.x, local.z) * kRadToDeg;
}

float headingDegrees(engine::Quat facing) {
    const engine::Vec3 forward = facing.rotate({0, 0, 1});
    return std::atan2(forward.x, forward.z) * kRadToDeg;
}

long shownKmh(float kmh) {
    return std::lround(std::fabs(kmh));
}

long shownMetres(float metres) {
    const long shown = std::lround(std::max(0.0f, metres));
    return shown >= 100 ? (shown + 5) / 10 * 10 : shown;
}

std::string speedText(long kmh) {
    return std::to_string(kmh) + " km/h";
}

std::string distanceText(long metres) {
    return std::to_string(metres) + " m";
}

std::string cashText(std::int32_t cash) {
    return "Cash " + std::to_string(cash);
}

// --- the minimap ---------------------------------------------------------------------------

std::array<engine::Vec3, 4> planeCorners(const PlaneOnObject& p) {
    std::array<engine::Vec3, 4> corners;
    // Round the plane's edge in order, so that the four make a quad to fill.
    constexpr std::array<std::array<float, 2>, 4> kSigns{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const engine::Vec3 half{kSigns[i][0] * p.size.x / 2, p.size.y / 2,
                                kSigns[i][1] * p.size.z / 2};
        const engine::Vec3 local = p.center + p.planeRotation.rotate(half);
        corners[i] = p.position + p.rotation.rotate(engine::scale(p.scale, local));
    }
    return corners;
}

engine::MapPoint MapFrame::project(engine::Vec3 world) const {
    return {0.5f + (world.x - centre.x) / metresAcross, 0.5f - (world.z - centre.z) / metresAcross};
}

bool MapFrame::mayShow(engine::Vec3 world, float radius) const {
    // The square's corners lie half a diagonal from its centre. Farther along either axis is
    // farther in all: most of the city's roads are turned away without the distance.
    const float reach = radius + metresAcross * 0.7072f;
    if (std::fabs(world.x - centre.x) > reach || std::fabs(world.z - centre.z) > reach)
        return false;
    return flatDistance(world, centre) <= reach;
}

// --- what shows ----------------------------------------------------------------------------

Shows shows(const Moment& m) {
    Shows s;
    s.speed = s.guide = s.map = m.driving;
    s.guide = s.guide && m.placeAhead;
    s.objective = m.driving || m.engineToStart || m.machineWork;
    s.cash = s.objective;
    return s;
}

}  // namespace game::hud
