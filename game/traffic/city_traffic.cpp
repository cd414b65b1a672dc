#include "game/traffic/city_traffic.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"

namespace game {

namespace {
constexpr float kLookAhead = 40;       // metres a car watches down its lane
constexpr float kAtTheLine = 0.3f;     // metres short of its stop line that a stopped car waits at
constexpr float kStartClearance = 40;  // metres from any vehicle of the level at the start
constexpr float kOutOfSight = 150;     // metres from any vehicle of the level, moving away
constexpr float kSolidNear = 80;       // metres from a vehicle within which a car is solid
constexpr float kSolidFar = 100;       // and beyond which it is not (the gap: no flicker)
constexpr std::size_t kFarShowingSteps = 5;  // steps between the poses of a far car shown
// Metres a car may move across in a step and leave the cars' order good for the look at the
// cars around (CityTraffic::addNearCars, with its metre of margin: twice this is less).
constexpr float kOrderShift = 0.4f;
constexpr int kPlacingTries = 64;
constexpr int kMovingTries = 16;

bool behind(engine::Vec3 point, const CityCar& car) {
    const engine::Vec3 d{point.x - car.position.x, 0, point.z - car.position.z};
    const engine::Vec3 side{car.forward.z, 0, -car.forward.x};
    return engine::dot(d, car.forward) < 0 && std::fabs(engine::dot(d, side)) < 2.5f;
}

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec3{a.x - b.x, 0, a.z - b.z}.length();
}

bool within(engine::Vec3 a, engine::Vec3 b, float metres) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz < metres * metres;
}
}  // namespace

traffic::LaneLists CityTraffic::lists() const {
    return {laneFrom, laneTo, laneJunction, nextFirst, nextLanes, junctionAt, junctionRadius};
}

std::optional<std::string> CityTraffic::listsProblem(const CityTraffic& traffic) {
    return traffic::networkProblem(traffic.lists());
}

void CityTraffic::start() {
    instance.publish(*this);
    if (listsProblem(*this)) return;  // the scene check has said what is wrong
    network_ = traffic::LaneNetwork(lists());
    holder_.assign(static_cast<std::size_t>(network_.junctionCount()), -1);
    // The scene's seed and the run's: another run seed, another traffic.
    random_.seed(static_cast<std::uint64_t>(seed) * 0x9e3779b97f4a7c15ull ^
                 engine().random().seedSet());
    if (network_.laneCount() > 0) state_.resize(cars.size());
    for (const engine::ObjectRef& car : cars)
        carBoxes_.push_back(car ? car->find<engine::BoxCollider>() : nullptr);
}

// The cars take their places on the first step, when the level has placed its truck.
void CityTraffic::fixedUpdate() {
    if (state_.empty()) return;
    if (!placed_) {
        watchBodies();
        gatherVehicles();
        placeCars();
        placed_ = true;
    }
    gatherVehicles();
    sortAcross();
    for (std::size_t i = 0; i < state_.size(); ++i) drive(i);
    letJunctionsGo();
    ++step_;
}

// --- what the cars keep clear of -------------------------------------------------------------

// Every body of the scene with its solid boxes (those below another body are that body's).
void CityTraffic::watchBodies() {
    for (engine::RigidBody* body : object().scene().findAll<engine::RigidBody>()) {
        Watched w{body, {}};
        std::vector<engine::SceneObject*> open{&body->object()};
        while (!open.empty()) {
            engine::SceneObject* o = open.back();
            open.pop_back();
            if (o != &body->object() && o->find<engine::RigidBody>()) continue;
            for (const auto& c : o->components())
                if (auto* box = dynamic_cast<engine::BoxCollider*>(c.get())) w.boxes.push_back(box);
            open.insert(open.end(), o->children().begin(), o->children().end());
        }
        watched_.push_back(std::move(w));
    }
}

// The bodies shown now, each with the radius its solid boxes reach; the points of its
// outline are worked out when a car first looks at it in a step.
void CityTraffic::gatherVehicles() {
    vehicles_.clear();
    outlines_.clear();
    vehicleBounds_ = {};
    for (const Watched& w : watched_) {
        if (!w.body->isActiveAndEnabled()) continue;
        Vehicle v{w.body->object().position(), w.body->velocity(), 0, &w, 0, 0, false};
        bool solid = false;
        for (const engine::BoxCollider* box : w.boxes) {
            if (!box->isActiveAndEnabled() || box->isTrigger()) continue;
            const engine::SceneObject& b = box->object();
            const engine::Vec3 scale = b.lossyScale();
            const engine::Vec3 half = engine::scale(box->size(), scale) * 0.5f;
            const engine::Vec3 centre =
                b.position() + b.rotation().rotate(engine::scale(box->center(), scale));
            v.radius = std::max(v.radius, flatDistance(centre, v.position) +
                                              std::sqrt(half.x * half.x + half.z * half.z));
            solid = true;
        }
        if (solid) {
            vehicles_.push_back(v);
            vehicleBounds_.take(v);
        }
    }
}

void CityTraffic::VehicleBounds::take(const Vehicle& v) {
    if (!any) low = high = v.position;
    any = true;
    low = {std::min(low.x, v.position.x), 0, std::min(low.z, v.position.z)};
    high = {std::max(high.x, v.position.x), 0, std::max(high.z, v.position.z)};
    widest = std::max(widest, v.radius);
}

// Whether `point` is surely farther than `metres` plus its radius from every vehicle: outside
// the box round them all by more than that and a metre to spare for rounding. It lets a car
// skip the vehicles one by one when it is far from all of them.
bool CityTraffic::VehicleBounds::surelyBeyond(engine::Vec3 point, float metres) const {
    if (!any) return true;
    const float margin = metres + widest + 1;
    return point.x < low.x - margin || point.x > high.x + margin || point.z < low.z - margin ||
           point.z > high.z + margin;
}

// Points along the edges and the middle of the vehicle's solid boxes.
void CityTraffic::outline(Vehicle& v) {
    if (v.outlined) return;
    v.outlined = true;
    v.first = outlines_.size();
    for (const engine::BoxCollider* box : v.source->boxes) {
        if (!box->isActiveAndEnabled() || box->isTrigger()) continue;
        const engine::SceneObject& b = box->object();
        const engine::Vec3 scale = b.lossyScale();
        const engine::Vec3 half = engine::scale(box->size(), scale) * 0.5f;
        const engine::Quat turn = b.rotation();
        const engine::Vec3 centre = b.position() + turn.rotate(engine::scale(box->center(), scale));
        const engine::Vec3 across = turn.rotate({std::fabs(half.x), 0, 0});
        const engine::Vec3 along = turn.rotate({0, 0, std::fabs(half.z)});
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(half.z))));
        for (int k = -steps; k <= steps; ++k)
            for (int side = -1; side <= 1; ++side)
                outlines_.push_back(centre + across * static_cast<float>(side) +
                                    along * (static_cast<float>(k) / static_cast<float>(steps)));
    }
    v.count = outlines_.size() - v.first;
}

// The cars in order of their x (the lower index first among equals), so that a car looks
// only at those within reach. A step moves the cars a few centimetres, so last step's order
// is nearly right and an insertion sort puts it right in about one pass; the order is total,
// so it is the one any sort would give. acrossAt_ already holds where each car stands now
// (updatePose keeps it so), and moves with its car.
void CityTraffic::sortAcross() {
    if (acrossX_.size() != state_.size()) {
        acrossX_.resize(state_.size());
        acrossAt_.resize(state_.size());
        for (std::size_t i = 0; i < acrossX_.size(); ++i) {
            acrossX_[i] = i;
            acrossAt_[i] = state_[i].position;
        }
    }
    for (std::size_t i = 1; i < acrossX_.size(); ++i) {
        const std::size_t car = acrossX_[i];
        const engine::Vec3 at = acrossAt_[i];
        std::size_t k = i;
        for (; k > 0 &&
               (at.x < acrossAt_[k - 1].x || (at.x == acrossAt_[k - 1].x && car < acrossX_[k - 1]));
             --k) {
            acrossX_[k] = acrossX_[k - 1];
            acrossAt_[k] = acrossAt_[k - 1];
        }
        acrossX_[k] = car;
        acrossAt_[k] = at;
    }
    slotAcross_.resize(acrossX_.size());
    for (std::size_t k = 0; k < acrossX_.size(); ++k) slotAcross_[acrossX_[k]] = k;
    orderShaken_ = false;
}

// --- placing -----------------------------------------------------------------------------------

float CityTraffic::uniform() {
    constexpr int kSteps = 1 << 24;
    return static_cast<float>(random_.range(0, kSteps)) / static_cast<float>(kSteps);
}

void CityTraffic::placeCars() {
    for (CityCar& car : state_) {
        car.cruise = (slowestKmh + (fastestKmh - slowestKmh) * uniform()) / 3.6f;
        cruiseRoad_.push_back(traffic::roadToCruise(car.cruise));
        bool placed = false;
        for (int tries = 0; tries < kPlacingTries && !placed; ++tries) {
            const int lane = random_.range(0, network_.laneCount());
            placed =
                placeOnLane(car, lane, uniform() * network_.lane(lane).length, kStartClearance);
        }
        // A city too full to spread the cars out: the car waits at a lane start until its
        // patience sends it elsewhere.
        if (!placed) placeOnLane(car, 0, 0, 0);
        car.speed = car.cruise;
        updatePose(car);
    }
}

// Puts the car on a lane when the spot is clear of the level's vehicles by `clearance` and of
// the other cars by two car lengths.
bool CityTraffic::placeOnLane(CityCar& car, int lane, float metres, float clearance) {
    const traffic::Lane& l = network_.lane(lane);
    const engine::Vec3 spot = l.from + l.heading * metres;
    for (const Vehicle& v : vehicles_)
        if (flatDistance(spot, v.position) < clearance + v.radius) return false;
    if (clearance > 0)
        for (const CityCar& other : state_)
            if (&other != &car && flatDistance(spot, other.position) < carLength * 2.5f)
                return false;
    car.lane = lane;
    car.metres = metres;
    car.turning = false;
    car.speed = 0;
    car.stillFor = 0;
    car.waitsAt = -1;
    chooseNext(car);
    return true;
}

void CityTraffic::chooseNext(CityCar& car) {
    const int count = network_.lane(car.lane).nextCount;
    car.nextSlot = count > 0 ? random_.range(0, count) : -1;
}

// A car that has stood too long, or come to a lane that leads nowhere, leaves for a lane
// start far from every vehicle of the level.
void CityTraffic::moveAway(CityCar& car) {
    release(car);
    for (int tries = 0; tries < kMovingTries; ++tries)
        if (placeOnLane(car, random_.range(0, network_.laneCount()), 0, kOutOfSight)) {
            ++movedAway_;
            return;
        }
    car.stillFor = 0;  // nowhere free now: it tries again when its patience runs out
}

// --- driving ---------------------------------------------------------------------------------

// Where a car's centre stands when it waits at the end of the lane: its front at the line.
float CityTraffic::stopLine(const traffic::Lane& lane) const {
    return std::max(lane.length - carLength * 0.5f, 0.0f);
}

// The speed that brings the car to a stand at its junction's stop line, or none on a curve,
// once let into the junction, or on a lane without one. Every junction is an all-way stop: a
// car stops at the line, and the junctions let the cars go in the order they stopped.
std::optional<float> CityTraffic::stopLineSpeed(CityCar& car) {
    if (car.turning) return std::nullopt;
    const traffic::Lane& lane = network_.lane(car.lane);
    if (lane.junction < 0 || car.holds == lane.junction) return std::nullopt;
    const float toStopLine = stopLine(lane) - car.metres;
    if (toStopLine < kAtTheLine && car.speed < 0.05f && car.waitsAt != lane.junction) {
        car.waitsAt = lane.junction;
        car.waitingSince = step_;
    }
    return traffic::followSpeed(toStopLine + traffic::kStandOff, car.cruise);
}

float CityTraffic::wantedSpeed(std::size_t index) {
    const std::optional<float> line = stopLineSpeed(state_[index]);
    // A car standing at its line waits there whatever lies ahead: the road needs no look.
    if (line && *line == 0) return *line;
    const float free = freeRoadSpeed(index);
    return line ? std::min(free, *line) : free;
}

// The speed the car may keep to what stands ahead in its lane. Only the road up to where the
// car could cruise counts (roadToCruise): what lies beyond cannot slow it, so the look stops
// there and takes in only the cars and vehicles that could stand nearer.
float CityTraffic::freeRoadSpeed(std::size_t index) {
    const CityCar& car = state_[index];
    nearby_.clear();
    const float halfLength = carLength * 0.5f;
    const float road = std::min(kLookAhead, cruiseRoad_[index]);
    // A point in the corridor lies within road + halfLength + its half width (1.6 m) of the
    // car's centre, and a car's points within 0.9 halfLength of its own: carLength + 2 covers
    // both with room for rounding.
    const float cutOff = road + carLength + 2;
    const float carsReach = std::min(kLookAhead + carLength, cutOff);
    addNearCars(index, carsReach);
    if (!vehicleBounds_.surelyBeyond(car.position, carsReach))
        for (Vehicle& v : vehicles_)
            if (within(v.position, car.position,
                       std::min(kLookAhead + v.radius + carLength, cutOff + v.radius))) {
                outline(v);
                nearby_.insert(nearby_.end(),
                               outlines_.begin() + static_cast<std::ptrdiff_t>(v.first),
                               outlines_.begin() + static_cast<std::ptrdiff_t>(v.first + v.count));
            }
    const traffic::Corridor ahead{car.position, car.forward, halfLength, 1.6f, road};
    return traffic::followSpeed(traffic::freeRoadAhead(ahead, nearby_), car.cruise);
}

// The other cars within `metres` of car `index`, as they stand now, go into nearby_ as three
// points each. acrossX_ orders the cars by their x as the step began, and a car moves a few
// centimetres in a step: so the cars within reach lie side by side around the car's own
// place in that order, a metre of margin taking in how far they have moved. A car that jumped
// away this step (to a lane start far off) breaks that order, and then the look runs over the
// same stretch of the order as it always has.
void CityTraffic::addNearCars(std::size_t index, float metres) {
    const CityCar& car = state_[index];
    std::size_t from = 0, to = 0;  // the stretch of acrossX_ to look at
    if (orderShaken_) {
        const float reach = kLookAhead + carLength + 1;
        from = static_cast<std::size_t>(
            std::lower_bound(acrossAt_.begin(), acrossAt_.end(), car.position.x - reach,
                             [](engine::Vec3 at, float x) { return at.x < x; }) -
            acrossAt_.begin());
        for (to = from; to < acrossAt_.size() && acrossAt_[to].x <= car.position.x + reach;) ++to;
    } else {
        const float reach = metres + 1;
        from = slotAcross_[index];
        to = from + 1;
        while (from > 0 && acrossAt_[from - 1].x >= car.position.x - reach) --from;
        while (to < acrossAt_.size() && acrossAt_[to].x <= car.position.x + reach) ++to;
    }
    const float halfLength = carLength * 0.5f;
    for (std::size_t slot = from; slot < to; ++slot) {
        const std::size_t j = acrossX_[slot];
        if (j == index || !within(acrossAt_[slot], car.position, metres)) continue;
        const CityCar& other = state_[j];
        nearby_.push_back(other.position);
        nearby_.push_back(other.position + other.forward * (halfLength * 0.9f));
        nearby_.push_back(other.position - other.forward * (halfLength * 0.9f));
    }
}

void CityTraffic::drive(std::size_t index) {
    CityCar& car = state_[index];
    const float dt = engine().time().fixedDeltaTime;
    car.speed = traffic::nextSpeed(car.speed, wantedSpeed(index), dt);
    car.metres += car.speed * dt;
    if (!car.turning) {
        const traffic::Lane& lane = network_.lane(car.lane);
        if (lane.junction >= 0 && car.holds != lane.junction) {
            if (car.metres >= stopLine(lane)) {
                car.metres = stopLine(lane);  // at the stop line, until the junction is its turn
                car.speed = 0;
            }
        } else if (car.metres >= lane.length && car.nextSlot < 0) {
            car.metres = lane.length;
            car.speed = 0;
            moveAway(car);
            return updatePose(car);
        } else if (car.metres >= lane.length) {
            car.metres -= lane.length;
            car.turning = true;
        }
    }
    if (car.turning && car.metres >= network_.connector(car.lane, car.nextSlot).length)
        leaveCurve(car);
    if (car.holds >= 0 && !car.turning && network_.lane(car.lane).junction != car.holds &&
        car.metres > carLength)
        release(car);
    car.stillFor = car.speed < 0.05f ? car.stillFor + dt : 0;
    if (car.stillFor > patience) moveAway(car);
    updatePose(car);
}

void CityTraffic::leaveCurve(CityCar& car) {
    car.metres -= network_.connector(car.lane, car.nextSlot).length;
    car.lane = network_.next(car.lane, car.nextSlot);
    car.turning = false;
    chooseNext(car);
}

void CityTraffic::release(CityCar& car) {
    const int index = static_cast<int>(&car - state_.data());
    if (car.holds >= 0 && holder_[static_cast<std::size_t>(car.holds)] == index)
        holder_[static_cast<std::size_t>(car.holds)] = -1;
    car.holds = -1;
}

// --- junctions ---------------------------------------------------------------------------------

// Only the junctions where a car waits have a queue to look at; they go in their order.
void CityTraffic::letJunctionsGo() {
    queues_.resize(holder_.size());
    waitedAt_.clear();
    for (std::size_t i = 0; i < state_.size(); ++i) {
        const int j = state_[i].waitsAt;
        if (j < 0 || holder_[static_cast<std::size_t>(j)] >= 0) continue;
        std::vector<traffic::Waiting>& queue = queues_[static_cast<std::size_t>(j)];
        if (queue.empty()) waitedAt_.push_back(static_cast<std::size_t>(j));
        queue.push_back({static_cast<int>(i), state_[i].waitingSince});
    }
    std::sort(waitedAt_.begin(), waitedAt_.end());
    for (const std::size_t j : waitedAt_) {
        const int first = traffic::firstToGo(queues_[j]);
        queues_[j].clear();
        CityCar& car = state_[static_cast<std::size_t>(first)];
        if (!junctionFree(static_cast<int>(j), car)) continue;
        holder_[j] = first;
        car.holds = static_cast<int>(j);
        car.waitsAt = -1;
    }
}

// Free for this car: no vehicle of the level in it or heading into it (one queued behind the
// car itself waits its turn), and room for the car on the lane it turns into.
bool CityTraffic::junctionFree(int junction, const CityCar& car) const {
    const traffic::Junction& j = network_.junction(junction);
    for (const Vehicle& v : vehicles_)
        if (!behind(v.position, car) &&
            traffic::claimsJunction(v.position, v.velocity, j.centre, j.radius))
            return false;
    if (car.nextSlot < 0) return true;
    const int into = network_.next(car.lane, car.nextSlot);
    for (const CityCar& other : state_) {
        if (&other == &car) continue;
        const bool onIt = other.lane == into && !other.turning;
        const bool turningIn = other.turning && network_.next(other.lane, other.nextSlot) == into;
        if (turningIn || (onIt && other.metres < carLength * 1.5f + traffic::kStandOff))
            return false;
    }
    return true;
}

void CityTraffic::updatePose(CityCar& car) {
    engine::Vec3 at, heading;
    if (car.turning) {
        const traffic::Connector& curve = network_.connector(car.lane, car.nextSlot);
        at = curve.at(car.metres);
        heading = curve.heading(car.metres);
    } else {
        const traffic::Lane& lane = network_.lane(car.lane);
        at = lane.from + lane.heading * car.metres;
        heading = lane.heading;
    }
    const std::size_t index = static_cast<std::size_t>(&car - state_.data());
    engine::SceneObject* body = index < cars.size() ? cars[index].get() : nullptr;
    car.shown = car.shown && at == car.position && heading == car.forward;
    // A car is placed once a step, so its place until now is where it began the step.
    orderShaken_ = orderShaken_ || std::fabs(at.x - car.position.x) >= kOrderShift;
    car.position = at;
    if (index < slotAcross_.size()) acrossAt_[slotAcross_[index]] = at;
    car.forward = heading;
    if (!body) return;
    const bool near =
        keepSolidNearVehicles(index < carBoxes_.size() ? carBoxes_[index] : nullptr, car);
    // A car far from every vehicle shows its place every few steps: nobody sees it lag.
    const bool due = (static_cast<std::size_t>(step_) + index) % kFarShowingSteps == 0;
    if (!car.shown && (near || due || !placed_)) {
        body->setPose(at, traffic::facing(heading));
        car.shown = true;
    }
}

// Only a car that a vehicle of the level could reach is a box of the physics world: a moved
// box costs the world a new place in its lists every step, a switched-off one nothing.
// Whether the car is that near.
bool CityTraffic::keepSolidNearVehicles(engine::BoxCollider* box, const CityCar& car) const {
    bool withinNear = false, withinFar = false;
    if (!vehicleBounds_.surelyBeyond(car.position, kSolidFar))
        for (const Vehicle& v : vehicles_) {
            withinFar = withinFar || within(v.position, car.position, kSolidFar + v.radius);
            withinNear = withinNear || within(v.position, car.position, kSolidNear + v.radius);
            if (withinNear) break;  // near is within far as well: no other vehicle changes either
        }
    if (!box) return withinFar;
    if (box->enabled() && !withinFar) box->setEnabled(false);
    if (!box->enabled() && withinNear) box->setEnabled(true);
    return box->enabled();
}

}  // namespace game

TC_COMPONENT(game::CityTraffic, "CityTraffic") {
    using game::CityTraffic;
    type.published(CityTraffic::instance)
        .field("seed", &CityTraffic::seed)
        .field("slowestKmh", &CityTraffic::slowestKmh)
        .field("fastestKmh", &CityTraffic::fastestKmh)
        .field("patience", &CityTraffic::patience)
        .field("carLength", &CityTraffic::carLength)
        .field("laneFrom", &CityTraffic::laneFrom)
        .field("laneTo", &CityTraffic::laneTo)
        .field("laneJunction", &CityTraffic::laneJunction)
        .field("nextFirst", &CityTraffic::nextFirst)
        .field("nextLanes", &CityTraffic::nextLanes)
        .field("junctionAt", &CityTraffic::junctionAt)
        .field("junctionRadius", &CityTraffic::junctionRadius)
        .field("cars", &CityTraffic::cars)
        .check("nextFirst", &CityTraffic::listsProblem);
}
