#include "engine/media/vehicle_sound_reader.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_object.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace engine {

namespace {

constexpr float kReversingSpeed = 0.3f;  // m/s backwards before the beeper starts
constexpr float kShiftLiftSeconds = 0.3f;
// A tyre slides audibly once its contact patch moves this fast over the ground (m/s); full
// squeal a few metres a second later.
constexpr float kQuietSlip = 1.2f, kFullSlipRange = 3.5f;
// A jump of the body's speed beyond this much acceleration (m/s², a bit over a hard brake) is
// a knock; kFullImpact m/s more is the loudest thump.
constexpr float kOrdinaryAcceleration = 12, kImpactThreshold = 0.6f, kFullImpact = 4;

template <class F>
void forEachWheel(const VehicleController& vehicle, F each) {
    for (const auto* list : {&vehicle.steeredWheels, &vehicle.drivenWheels})
        for (const ComponentRef<WheelCollider>& ref : *list)
            if (!ref.destroyed() && ref.get()) each(*ref.get());
}

float drivenWheelRpm(const VehicleController& vehicle) {
    float sum = 0;
    int count = 0;
    for (const ComponentRef<WheelCollider>& ref : vehicle.drivenWheels)
        if (!ref.destroyed() && ref.get()) sum += std::fabs(ref.get()->rpm()), ++count;
    if (count > 0) return sum / static_cast<float>(count);
    constexpr float kAssumedRadius = 0.35f;
    return std::fabs(vehicle.forwardSpeed()) * 60 /
           (2 * std::numbers::pi_v<float> * kAssumedRadius);
}

}  // namespace

VehicleSound VehicleSoundReader::read(const VehicleController* vehicle, float dt, bool audible) {
    if (vehicle != last_) {
        last_ = vehicle;
        gear_ = 0;
        hadVelocity_ = false;
        heard_ = false;
    }
    heard_ = heard_ || audible;
    if (!vehicle || !heard_ || !vehicle->engineRunning || !vehicle->isActiveAndEnabled()) {
        hadVelocity_ = false;
        return {};
    }
    VehicleSound sound;
    sound.engineRunning = true;
    sound.reversing = vehicle->forwardSpeed() < -kReversingSpeed;
    if (vehicle->canDrive())
        sound.load = (sound.reversing ? vehicle->brake() : vehicle->throttle()) *
                     std::clamp(vehicle->fuelInput, 0.0f, 1.0f);
    sound.rpm = engineRpm(*vehicle, drivenWheelRpm(*vehicle), sound.load, dt);
    if (sinceShift_ < kShiftLiftSeconds) sound.load *= 0.2f;
    sound.tyreSlip = tyreSlip(*vehicle);
    sound.impact = impact(*vehicle, dt);
    return sound;
}

// Up a gear past kShiftUpRpm, down below kShiftDownRpm; backing up stays in first. Pulling
// away, the clutch slips: the engine revs with the throttle over what the wheels turn it.
float VehicleSoundReader::engineRpm(const VehicleController& vehicle, float wheelRpm, float load,
                                    float dt) {
    sinceShift_ += dt;
    if (vehicle.forwardSpeed() < 0) gear_ = 0;
    float rpm = wheelRpm * kGearRatios[gear_];
    if (rpm > kShiftUpRpm && gear_ + 1 < kGears) {
        ++gear_;
        sinceShift_ = 0;
        rpm = wheelRpm * kGearRatios[gear_];
    } else if (rpm < kShiftDownRpm && gear_ > 0) {
        --gear_;
        rpm = wheelRpm * kGearRatios[gear_];
    }
    if (gear_ == 0) rpm = std::max(rpm, VehicleSynth::kIdleRpm + 700 * load);
    return std::max(rpm, VehicleSynth::kIdleRpm);
}

// The fastest any grounded tyre's contact patch moves over the ground, sideways or along.
float VehicleSoundReader::tyreSlip(const VehicleController& vehicle) {
    const RigidBody* body = vehicle.body();
    if (!body) return 0;
    const Vec3 velocity = body->velocity(), spin = body->angularVelocity();
    const Vec3 centre = body->worldCenterOfMass();
    const Vec3 up = vehicle.object().rotation().rotate({0, 1, 0});
    float fastest = 0;
    forEachWheel(vehicle, [&](const WheelCollider& wheel) {
        if (!wheel.isGrounded()) return;
        const Vec3 contact = wheel.worldPosition() - up * wheel.radius;
        const Vec3 moving = velocity + cross(spin, contact - centre);
        const Vec3 side = wheel.worldRotation().rotate({1, 0, 0});
        const Vec3 along = cross(side, up).normalized();
        const float rolling = wheel.rpm() * 2 * std::numbers::pi_v<float> / 60 * wheel.radius;
        const float sideways = dot(moving, side), lengthways = dot(moving, along) - rolling;
        fastest = std::max(fastest, std::hypot(sideways, lengthways));
    });
    return std::clamp((fastest - kQuietSlip) / kFullSlipRange, 0.0f, 1.0f);
}

// Only while the vehicle drives: a script that parks it or sets it down moves it at will.
float VehicleSoundReader::impact(const VehicleController& vehicle, float dt) {
    const RigidBody* body = vehicle.body();
    if (!body || !vehicle.canDrive()) {
        hadVelocity_ = false;
        return 0;
    }
    const Vec3 velocity = body->velocity();
    const float jump = hadVelocity_ ? (velocity - lastVelocity_).length() : 0;
    lastVelocity_ = velocity;
    hadVelocity_ = true;
    const float beyond = jump - kOrdinaryAcceleration * dt - kImpactThreshold;
    return std::clamp(beyond / kFullImpact, 0.0f, 1.0f);
}

}  // namespace engine
