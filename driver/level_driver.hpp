#pragma once
// Plays one level of the gameplay scene as a player would: reads the instructions, starts the
// engine, follows the level's route (game/level/route.hpp) with the pedals and steering
// buttons, waits in the attach volume, pays at toll lanes, parks and works the machines'
// controls, until the complete panel or the fail panel shows. It looks at the scene (where the
// truck is, what shows) and acts only through driver/hands.hpp.
//
// Call afterFrame() after every frame of the engine.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "driver/hands.hpp"
#include "engine/math/vec3.hpp"

namespace engine {
class Engine;
class VehicleController;
}  // namespace engine

namespace game {
class GameManager;
class Waypoint;
}  // namespace game

namespace driver {

enum class LevelResult { Playing, Completed, Failed, Stuck, TurnedOver, LeftRoad, ScreenBreach };
const char* toString(LevelResult result);

class LevelDriver {
public:
    // `levelIndex` is 0-based; `budgetSeconds` of game time before the level counts as stuck.
    LevelDriver(engine::Engine& engine, int levelIndex, double budgetSeconds);

    void afterFrame();

    LevelResult result() const { return result_; }
    bool finished() const { return result_ != LevelResult::Playing; }
    // Game seconds since the level began.
    double elapsed() const;
    // What the driver is doing now ("driving to Routes/Level1/Avenue at 40 km/h").
    const std::string& doing() const { return doing_; }
    // For a level that did not complete: where the truck stood, the next waypoint and what
    // the driver was doing.
    const std::string& detail() const { return detail_; }
    // Metres left along the route's driven waypoints.
    float metresToGo() const;

private:
    enum class Phase { Instructions, EngineStart, WaitForControls, Drive, AtStop, Work, Finish };

    bool findLevel();
    void checkOutcome();
    void beginWaypoint(std::size_t index);
    void advance();
    void drive();
    void atStop();
    void work();
    void finishLevel(LevelResult result, const std::string& why);

    bool controlsShown() const;
    engine::VehicleController* vehicle() const;
    bool vehicleFrozen() const;
    bool arrivedAtStop(float remaining);
    void steerAndPedal(engine::Vec3 target, float wantedKmh);
    void watchForTrouble(float speedKmh);
    float wheelbase(const engine::VehicleController& v);
    std::vector<engine::Vec3> pathAhead() const;
    engine::Vec3 place(std::size_t index) const;
    std::string where() const;
    double now() const;
    double inPhase() const { return now() - phaseStart_; }
    void setPhase(Phase phase, std::string doing);

    engine::Engine& engine_;
    int level_;
    double budget_;
    double start_;
    bool trace_;  // TRUCKCITY_DRIVER_TRACE is set: where the truck is goes to stderr
    game::GameManager* manager_ = nullptr;
    std::vector<game::Waypoint*> route_;
    std::optional<Hands> hands_;

    LevelResult result_ = LevelResult::Playing;
    Phase phase_ = Phase::Instructions;
    double phaseStart_ = 0;
    std::string doing_ = "waiting for the level";
    std::string detail_;
    std::size_t next_ = 0;   // the waypoint being driven to or worked
    engine::Vec3 from_{};    // where the stretch to it began
    engine::Vec3 target_{};  // where the waypoint stood when the stretch began
    bool targetTaken_ = false;
    bool tookControls_ = false;  // the game hid the driving controls since the stop began
    bool sawControls_ = false;   // the controls were the player's on this stretch
    double controlsBackSince_ = -1;
    bool acted_ = false;          // the stop's action (pay, drag, press) is done
    bool heldByTraffic_ = false;  // standing behind a car of the city's traffic
    double standingSince_ = -1;
    double upsideDownSince_ = -1;
    const engine::VehicleController* measured_ = nullptr;
    float wheelbase_ = 3;
};

}  // namespace driver
