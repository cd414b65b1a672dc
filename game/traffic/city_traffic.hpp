#pragma once
// The city's moving traffic: cars that drive the lanes of the gameplay scene's roads
// (lane_network.hpp) at their own cruising speeds, keep their lane, slow down and stop behind
// whatever stands ahead in it (another car, the player's truck, its trailer, any body of the
// level), stop at every junction's stop line and cross in the order they stopped (first come,
// first served, and never while a vehicle of the level is in it or about to be), and take a turn
// chosen by the traffic's own seed. A car that has stood still for `patience` seconds leaves
// for a lane start out of the truck's sight, so traffic never holds a level up for good.
// Where the cars start and which way they turn follow the scene's `seed` and the run's.
//
// The cars are plain solid boxes moved step by step (no wheels, no body): the truck runs into
// them as into a wall, and no trigger volume of a level ever hears of them. Everything follows
// from the fixed step and the seed, so the same run moves them the same way.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/random.hpp"
#include "engine/core/weak_ref.hpp"
#include "engine/math/vec3.hpp"
#include "game/traffic/lane_network.hpp"

namespace engine {
class BoxCollider;
class SceneObject;
class RigidBody;
}  // namespace engine

namespace game {

struct CityCar {
    int lane = 0;
    int nextSlot = -1;     // which of the lane's onward lanes it takes; -1 when there is none
    bool turning = false;  // on the curve from `lane` into the next one
    float metres = 0;      // along the lane or the curve
    float speed = 0;       // m/s
    float cruise = 0;      // m/s
    float stillFor = 0;    // seconds at a standstill
    int holds = -1;        // the junction it has been let into
    int waitsAt = -1;      // the junction whose stop line it waits at
    std::int64_t waitingSince = 0;
    engine::Vec3 position, forward{0, 0, 1};
    bool shown = false;  // its object stands where the car is
};

class CityTraffic : public engine::Component {
public:
    static inline engine::Published<CityTraffic> instance;

    int seed = 0;
    float slowestKmh = 30;
    float fastestKmh = 45;
    float patience = 8;  // seconds a car stands still before it leaves for another lane
    float carLength = 4.2f;
    std::vector<engine::Vec3> laneFrom, laneTo;
    std::vector<int> laneJunction, nextFirst, nextLanes;
    std::vector<engine::Vec3> junctionAt;
    std::vector<float> junctionRadius;
    std::vector<engine::ObjectRef> cars;

    void start() override;
    void fixedUpdate() override;

    const std::vector<CityCar>& carStates() const { return state_; }
    // How many cars have left a standstill for another lane since the scene began.
    int carsMovedAway() const { return movedAway_; }

    static std::optional<std::string> listsProblem(const CityTraffic& traffic);

private:
    struct Watched {
        engine::RigidBody* body;
        std::vector<engine::BoxCollider*> boxes;
    };
    struct Vehicle {
        engine::Vec3 position, velocity;
        float radius;
        const Watched* source;
        std::size_t first, count;  // its points in outlines_, once outlined
        bool outlined;
    };
    // The box round the vehicles' places (on the ground) and the largest radius among them.
    struct VehicleBounds {
        engine::Vec3 low, high;
        float widest = 0;
        bool any = false;
        void take(const Vehicle& v);
        bool surelyBeyond(engine::Vec3 point, float metres) const;
    };

    traffic::LaneLists lists() const;
    void setUp();
    void watchBodies();
    void gatherVehicles();
    void outline(Vehicle& v);
    void sortAcross();
    void placeCars();
    bool placeOnLane(CityCar& car, int lane, float metres, float clearance);
    void chooseNext(CityCar& car);
    float stopLine(const traffic::Lane& lane) const;
    std::optional<float> stopLineSpeed(CityCar& car);
    float wantedSpeed(std::size_t index);
    float freeRoadSpeed(std::size_t index);
    void addNearCars(std::size_t index, float metres);
    void drive(std::size_t index);
    void leaveCurve(CityCar& car);
    void letJunctionsGo();
    bool junctionFree(int junction, const CityCar& car) const;
    void moveAway(CityCar& car);
    void release(CityCar& car);
    void updatePose(CityCar& car);
    bool keepSolidNearVehicles(engine::BoxCollider* box, const CityCar& car) const;
    float uniform();

    traffic::LaneNetwork network_;
    std::vector<CityCar> state_;
    std::vector<int> holder_;                            // per junction: the car let into it, or -1
    std::vector<std::vector<traffic::Waiting>> queues_;  // per junction, within a step
    std::vector<std::size_t> waitedAt_;                  // the junctions with a queue this step
    std::vector<Watched> watched_;
    std::vector<engine::BoxCollider*> carBoxes_;  // each car's own box
    std::vector<Vehicle> vehicles_;
    VehicleBounds vehicleBounds_;
    std::vector<engine::Vec3> outlines_;
    std::vector<engine::Vec3> nearby_;
    std::vector<std::size_t> acrossX_;     // car indices by x at the start of the step
    std::vector<engine::Vec3> acrossAt_;   // where each car of acrossX_ is now, in its order
    std::vector<std::size_t> slotAcross_;  // per car: its place in acrossX_
    bool orderShaken_ = false;             // a car has moved far across this step
    std::vector<float> cruiseRoad_;        // per car: traffic::roadToCruise of its cruise
    engine::Random random_;
    std::int64_t step_ = 0;
    int movedAway_ = 0;
    bool placed_ = false;
};

}  // namespace game
