/*
 * Plays one level as a state machine stepped once per frame. afterFrame() first makes sure the
 * level stands, then checks whether it is won, lost or out of time, and only then acts for the
 * current phase: instructions, engine start, waiting for the controls, the route's waypoints as
 * Drive, AtStop or Work, and Finish. beginWaypoint() starts each stretch by resetting its state
 * and recording where it runs from and to; drive() picks a speed and steerAndPedal() turns it into
 * held buttons. finishLevel() records the result and lets go of the controls.
 */
#include "driver/level_driver.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "driver/traffic_watch.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/text.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/route.hpp"
#include "game/state/list_entry.hpp"

namespace driver {

namespace {
constexpr double kStandingLimit = 20.0;   // s at a standstill with the throttle held: stuck
constexpr double kUpsideDownLimit = 2.0;  // s with the roof nearer the ground than the wheels
constexpr float kOffRoadMetres = 35.0f;   // from the stretch being driven
constexpr float kCreepKmh = 5.0f;         // the last metres into a stop
constexpr float kTrafficGap = 5.0f;       // metres left to a car the truck stops behind

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Front to back of the wheels, for the steering geometry.
float wheelbaseOf(const engine::VehicleController& v) {
    float front = 0, back = 0;
    bool any = false;
    for (const engine::WheelCollider* w : v.object().scene().findAll<engine::WheelCollider>()) {
        if (!w->object().isDescendantOf(v.object())) continue;
        const float z = v.object()
                            .rotation()
                            .inverse()
                            .rotate(w->object().position() - v.object().position())
                            .z;
        // The first wheel sets both ends; starting from 0 would be wrong for wheels all on one
        // side of the origin, say at 1 and 5, which are 4 m apart and not 5.
        front = any ? std::max(front, z) : z;
        back = any ? std::min(back, z) : z;
        any = true;
    }
    // With no wheels, or wheels at most half a metre apart front to back, 3 m stands in, so that
    // the steering has a usable length.
    return any && front - back > 0.5f ? front - back : 3.0f;
}

float wheelAngleOf(const engine::VehicleController& v) {
    return v.steeredWheels.empty() || !v.steeredWheels[0] ? 0 : v.steeredWheels[0]->steerAngle;
}
}  // namespace

const char* toString(LevelResult result) {
    switch (result) {
        case LevelResult::Playing:
            return "playing";
        case LevelResult::Completed:
            return "completed";
        case LevelResult::Failed:
            return "failed";
        case LevelResult::Stuck:
            return "stuck";
        case LevelResult::TurnedOver:
            return "turned over";
        case LevelResult::LeftRoad:
            return "left the road";
        case LevelResult::ScreenBreach:
            return "screen breach";
    }
    return "?";
}

// levelIndex counts from 0. The budget and elapsed() run on game time from this moment. Setting
// the trace variable to any value, even 0, turns the trace on.
LevelDriver::LevelDriver(engine::Engine& engine, int levelIndex, double budgetSeconds)
    : engine_(engine),
      level_(levelIndex),
      budget_(budgetSeconds),
      start_(now()),
      trace_(std::getenv("TRUCKCITY_DRIVER_TRACE") != nullptr) {
    phaseStart_ = start_;
}

double LevelDriver::now() const {
    return engine_.time().time;
}

double LevelDriver::elapsed() const {
    return now() - start_;
}

void LevelDriver::setPhase(Phase phase, std::string doing) {
    phase_ = phase;
    phaseStart_ = now();
    doing_ = std::move(doing);
}

bool LevelDriver::findLevel() {
    // Once found, the manager is only compared: if another one or none stands now, this is no
    // longer the level being played, and afterFrame() either waits or gives up.
    if (manager_) return game::GameManager::instance.get() == manager_;
    manager_ = game::GameManager::instance.get();
    if (!manager_) return false;
    hands_.emplace(manager_->VehicleCanvasUI);
    const auto* routes = manager_->scene().findFirst<game::LevelRoutes>();
    const game::Route* route =
        routes && level_ >= 0 && static_cast<std::size_t>(level_) < routes->routes.size()
            ? routes->routes[static_cast<std::size_t>(level_)]
            : nullptr;
    if (!route) {
        finishLevel(LevelResult::Stuck, "the scene has no route for this level");
        return false;
    }
    route_.assign(route->waypoints.begin(), route->waypoints.end());
    // All stops are checked before the truck moves, so that a slip in the last waypoint ends the
    // level here and not after a long drive.
    for (const game::Waypoint* w : route_)
        if (!w || !game::isKnownStop(w->stop)) {
            finishLevel(LevelResult::Stuck, "waypoint " + (w ? w->object().path() : "?") +
                                                " has a stop the driver does not know: '" +
                                                (w ? w->stop : "") + "'");
            return false;
        }
    setPhase(Phase::Instructions, "reading the instructions");
    return true;
}

void LevelDriver::afterFrame() {
    if (finished()) return;
    if (!findLevel()) {
        // Measured from the start of the level, so after the first ten seconds a manager that goes
        // away ends the level on the next call.
        if (!finished() && elapsed() > 10) finishLevel(LevelResult::Stuck, "no level came up");
        return;
    }
    checkOutcome();
    if (finished()) return;
    switch (phase_) {
        case Phase::Instructions:
            // An instructions panel that is missing or cannot be pressed holds things up for about
            // 3 s; the engine button has no such way out and is tried each frame until it is
            // pressed or the budget runs out.
            if (press(game::entryOrNull(manager_->InsPanels, level_)) || inPhase() > 3)
                setPhase(Phase::EngineStart, "starting the engine");
            break;
        case Phase::EngineStart:
            if (press(manager_->EngineButton))
                setPhase(Phase::WaitForControls, "waiting for the engine");
            break;
        case Phase::WaitForControls:
            if (controlsShown() && vehicle() && vehicle()->canDrive()) beginWaypoint(0);
            break;
        case Phase::Drive:
            drive();
            break;
        case Phase::AtStop:
            atStop();
            break;
        case Phase::Work:
            work();
            break;
        case Phase::Finish:
            hands_->letGo();
            break;
    }
}

void LevelDriver::checkOutcome() {
    // Completion is tested first, so it wins over a fail panel or a spent budget seen in the same
    // frame.
    if (shown(game::entryOrNull(manager_->panels, 2)))
        return finishLevel(LevelResult::Completed, "");
    if (shown(game::entryOrNull(manager_->panels, 0)))
        return finishLevel(LevelResult::Failed, "the fail panel showed " + where());
    if (elapsed() > budget_) {
        finishLevel(LevelResult::Stuck,
                    engine::formatted("not completed within %.0f s: ", budget_) + where());
    }
}

void LevelDriver::finishLevel(LevelResult result, const std::string& why) {
    result_ = result;
    detail_ = why;
    if (hands_) hands_->letGo();
}

// --- the route -------------------------------------------------------------------------------

engine::Vec3 LevelDriver::place(std::size_t index) const {
    // The waypoint being driven to stands where its place stood when the stretch began: a
    // load that the forklift picks up rides along with it.
    if (index == next_ && targetTaken_) return target_;
    return route_[index]->place().position();
}

void LevelDriver::beginWaypoint(std::size_t index) {
    next_ = index;
    tookControls_ = false;
    sawControls_ = false;
    controlsBackSince_ = -1;
    acted_ = false;
    standingSince_ = -1;
    if (engine::VehicleController* v = vehicle()) from_ = v->object().position();
    // Cleared before place() is asked: next_ has moved on already, and with the flag still set
    // place() would hand back the previous waypoint's target_.
    targetTaken_ = false;
    if (next_ < route_.size()) {
        target_ = place(next_);
        targetTaken_ = true;
    }
    if (next_ >= route_.size()) {
        setPhase(Phase::Finish, "waiting for the level to complete");
        return;
    }
    const game::Waypoint& w = *route_[next_];
    const std::string name = w.object().path();
    if (w.isDriven()) {
        setPhase(Phase::Drive,
                 "driving to " + name +
                     engine::formatted(" at %.0f km/h", static_cast<double>(w.speed)));
    } else {
        setPhase(Phase::Work, w.stop + " " + (w.at ? w.at->path() : name));
    }
}

void LevelDriver::advance() {
    beginWaypoint(next_ + 1);
}

std::vector<engine::Vec3> LevelDriver::pathAhead() const {
    // Through the waypoint being driven to and on through those the truck drives past, so
    // that the lookahead rounds the corners.
    std::vector<engine::Vec3> points;
    // For a drive-past A, a stop B and a drive-past C this gives A and B: the aim must not run on
    // past a place where the truck has to stop. Empty when the next waypoint is not a driven one.
    for (std::size_t i = next_; i < route_.size() && route_[i]->isDriven(); ++i) {
        points.push_back(place(i));
        if (!route_[i]->stop.empty()) break;
    }
    return points;
}

float LevelDriver::metresToGo() const {
    const engine::VehicleController* v = vehicle();
    if (!v || next_ >= route_.size()) return 0;
    float metres = 0;
    engine::Vec3 at = v->object().position();
    // Straight lines from the truck through the driven waypoints: 30 m to the first and 40 m on to
    // the second make 70. Waypoints that are not driven add nothing and do not move the point
    // measured from.
    for (std::size_t i = next_; i < route_.size(); ++i) {
        if (!route_[i]->isDriven()) continue;
        metres += flatDistance(at, place(i));
        at = place(i);
    }
    return metres;
}

// --- driving -----------------------------------------------------------------------------

engine::VehicleController* LevelDriver::vehicle() const {
    const engine::VehiclePackage* package = engine::VehiclePackage::find(engine_);
    return package ? package->currentController() : nullptr;
}

bool LevelDriver::controlsShown() const {
    return shown(manager_->VehicleCanvasUI);
}

bool LevelDriver::vehicleFrozen() const {
    const engine::VehicleController* v = vehicle();
    const engine::RigidBody* body = v ? v->body() : nullptr;
    return body && body->isKinematic;
}

void LevelDriver::steerAndPedal(engine::Vec3 target, float wantedKmh) {
    engine::VehicleController* v = vehicle();
    if (!v) return;
    const engine::Vec3 position = v->object().position();
    const float speed = v->speedKmh();
    const std::vector<engine::Vec3> ahead = pathAhead();
    // About 1.2 s of travel plus 5 m: at 36 km/h, which is 10 m/s, that is 17 m. The limits hold
    // it at 6 m when standing and at 22 m from about 51 km/h up.
    const float lookahead = std::clamp(std::fabs(speed) / 3.6f * 1.2f + 5.0f, 6.0f, 22.0f);
    const engine::Vec3 aim =
        ahead.empty() ? target : lookaheadPoint(position, from_, ahead, lookahead);
    const bool back = next_ < route_.size() && route_[next_]->reverse;
    // Backing up, the truck is steered as if it faced the other way, with the wheel turned
    // the other way round.
    const engine::Quat facing =
        back ? v->object().rotation() * engine::Quat::axisAngle({0, 1, 0}, 180)
             : v->object().rotation();
    const float pursuit = pursuitSteerAngle(position, facing, aim, wheelbase(*v), v->maxSteerAngle);
    const float wanted = back ? -pursuit : pursuit;
    const Pedal pedal = back ? reversePedalFor(speed, wantedKmh) : pedalFor(speed, wantedKmh);
    hands_->drive(pedal, steerButtonFor(wheelAngleOf(*v), wanted));
    // For a designer tuning a route: twice a second, where the truck is and what it aims at.
    if (trace_ && engine_.time().frameCount % 25 == 0) {
        const engine::Vec3 fwd = v->object().rotation().rotate({0, 0, 1});
        std::fprintf(stderr,
                     "%.1f pos %.1f %.1f fwd %.2f %.2f speed %.1f want %.1f aim %.1f %.1f steer "
                     "%.1f->%.1f\n",
                     now(), position.x, position.z, fwd.x, fwd.z, speed, wantedKmh, aim.x, aim.z,
                     wheelAngleOf(*v), wanted);
    }
    // Comes after hands_->drive(), as it may finish the level and let go of everything; the other
    // way round the pedal would be held again.
    watchForTrouble(speed);
}

float LevelDriver::wheelbase(const engine::VehicleController& v) {
    // Measured once per vehicle: finding the wheels walks the whole scene.
    if (&v != measured_) {
        measured_ = &v;
        wheelbase_ = wheelbaseOf(v);
    }
    return wheelbase_;
}

void LevelDriver::watchForTrouble(float speedKmh) {
    engine::VehicleController* v = vehicle();
    const engine::Vec3 up = v->object().rotation().rotate({0, 1, 0});
    // up.y is the cosine of the lean, so below 0.2 means more than about 78 degrees from upright,
    // and a truck lying on its side counts. Coming back up restarts the count.
    if (up.y < 0.2f) {
        if (upsideDownSince_ < 0) upsideDownSince_ = now();
        if (now() - upsideDownSince_ > kUpsideDownLimit)
            return finishLevel(LevelResult::TurnedOver, "the truck turned over " + where());
    } else {
        upsideDownSince_ = -1;
    }
    if (phase_ == Phase::Drive && next_ < route_.size() &&
        distanceFromSegment(v->object().position(), from_, place(next_)) > kOffRoadMetres)
        return finishLevel(LevelResult::LeftRoad, "the truck left the road " + where());
    // The standstill clock runs only when the truck could move: a wait behind a car, hidden
    // controls or a frozen body resets it, so only 20 s without a break counts as stuck.
    const bool pushing =
        controlsShown() && !vehicleFrozen() && !heldByTraffic_ && std::fabs(speedKmh) < 1;
    if (phase_ == Phase::Drive && pushing) {
        if (standingSince_ < 0) standingSince_ = now();
        if (now() - standingSince_ > kStandingLimit)
            return finishLevel(LevelResult::Stuck,
                               "standing still with the throttle held " + where());
    } else {
        standingSince_ = -1;
    }
}

void LevelDriver::drive() {
    engine::VehicleController* v = vehicle();
    if (!v) return;
    const game::Waypoint& w = *route_[next_];
    const engine::Vec3 target = place(next_);
    const float remaining = flatDistance(v->object().position(), target);
    if (w.stop.empty()) {
        // Past it or near it: on to the next.
        const engine::Vec3 along = target - from_;
        // Negative once the truck is beyond the target, measured along the stretch: from 0 to 50
        // m, a truck at 52 gives -2 * 50 = -100. A truck that passes wide of the radius thus goes
        // on and does not turn back.
        const bool passed = engine::dot(target - v->object().position(), along) < 0;
        if (remaining < w.radius || passed) return advance();
    } else if (arrivedAtStop(remaining)) {
        return setPhase(Phase::AtStop, "stopping at " + w.object().path() + " (" + w.stop + ")");
    }
    // For a stop, the slowing is worked out to a point 3 m short of it, and the floor of 5 km/h
    // keeps the truck rolling over what is left.
    float wanted = w.speed;
    if (!w.stop.empty())
        wanted = std::min(wanted, std::max(stoppingSpeedKmh(remaining - 3), kCreepKmh));
    // A car in the way: slow down behind it, and wait while it stands.
    const float forTraffic = stoppingSpeedKmh(trafficAhead(*v) - kTrafficGap);
    // Set before steerAndPedal(), which reads it through watchForTrouble(). It holds only when
    // traffic is the tighter limit and has brought the wanted speed under 2 km/h.
    heldByTraffic_ = forTraffic < wanted && forTraffic < 2;
    steerAndPedal(target, std::min(wanted, forTraffic));
}

std::string LevelDriver::where() const {
    std::string text = "with the truck";
    if (const engine::VehicleController* v = vehicle()) {
        const engine::Vec3 p = v->object().position();
        text = "with " + v->object().path() +
               engine::formatted(" at (%.1f, %.1f, %.1f)", static_cast<double>(p.x),
                                 static_cast<double>(p.y), static_cast<double>(p.z));
    }
    if (next_ < route_.size()) text += ", next waypoint " + route_[next_]->object().path();
    return text + ", while " + doing_;
}

}  // namespace driver
