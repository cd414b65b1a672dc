#pragma once
// The drivable vehicle: it turns the player's throttle, brake and steering into torques and
// steering angles on the wheels of its rigid body. It drives only while it is on (enabled),
// its engine runs and it has fuel.
//
// Two pedals, as on a phone screen: holding the brake at (nearly) a standstill drives
// backwards; the throttle while rolling backwards brakes first.

#include <vector>

#include "engine/core/component.hpp"

namespace engine {

class RigidBody;
class WheelCollider;

class VehicleController : public Component {
public:
    // --- set by designers and by the game's scripts -----------------------------------
    bool engineRunning = false;
    float fuelInput = 1;         // fuel to the engine, 0..1: torque scales with it
    float engineTorque = 130;    // newton metres at the engine
    float gearRatio = 25;        // engine turns per wheel turn
    float maxSpeed = 60;         // km/h forward
    float maxReverseSpeed = 15;  // km/h
    float brakeTorque = 6000;    // newton metres per wheel at full brake
    float maxSteerAngle = 24;    // degrees, at walking pace
    // The steering gives less as the speed grows, so that full lock asks the tyres for at most
    // this much sideways pull (in g): a loaded truck swings through wide curves when fast.
    float maxCorneringG = 0.4f;
    float steerSpeed = 120;        // degrees per second the wheels turn toward the wanted angle
    bool externalControl = false;  // the game's scripts, not the player, switch the engine
    // The wheels that steer and the wheels the engine drives. When both lists are empty the
    // wheels below the vehicle share out by where they sit: front wheels steer, the others
    // are driven. Every wheel brakes.
    std::vector<ComponentRef<WheelCollider>> steeredWheels;
    std::vector<ComponentRef<WheelCollider>> drivenWheels;

    // --- the driving controls: on-screen buttons, the keyboard, a steering wheel -------
    void setThrottle(float amount);  // 0..1
    void setBrake(float amount);     // 0..1
    void setSteering(float amount);  // -1 full left .. 1 full right
    float throttle() const { return throttle_; }
    float brake() const { return brake_; }
    float steering() const { return steering_; }

    bool canDrive() const;  // on, engine running, fuel
    float forwardSpeed()
        const;  // metres per second along the vehicle's heading; negative backwards
    float speedKmh() const { return forwardSpeed() * 3.6f; }
    RigidBody* body() const;

    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

private:
    void gatherWheels();

    // The most the wheels may turn at `speed` (m/s): maxSteerAngle, or less when fast.
    float steerLimit(float speed) const;

    std::vector<WheelCollider*> allWheels_;
    float wheelbase_ = 3;  // metres between the steered and the other wheels
    float throttle_ = 0, brake_ = 0, steering_ = 0;
    float steerAngle_ = 0;
};

}  // namespace engine
