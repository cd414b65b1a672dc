#include "engine/vehicle/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/vehicle/vehicle_package.hpp"

namespace engine {

namespace {

// Below this speed (m/s) the brake pedal drives backwards, and the throttle forwards.
constexpr float kStandstill = 0.5f;
// What the tyres and the idling engine take from a rolling vehicle, as a share of full brake.
constexpr float kRollingResistance = 0.01f;
// The engine's pull fades over the last few km/h below the top speed, so that it never
// hunts on and off at the limit.
constexpr float kLimitFade = 3;

float clampInput(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : 0;
}

float speedLimiter(float speedKmh, float limitKmh) {
    return std::clamp((limitKmh - speedKmh) / kLimitFade, 0.0f, 1.0f);
}

void collectWheels(SceneObject& o, std::vector<WheelCollider*>& out, bool root) {
    if (!root && o.find<RigidBody>()) return;  // a trailer below is not ours
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<WheelCollider*>(c.get())) out.push_back(w);
    for (SceneObject* child : o.children()) collectWheels(*child, out, false);
}

}  // namespace

void VehicleController::setThrottle(float amount) {
    const TakenInput taken(engine(), InputKind::Throttle, *this, amount);
    throttle_ = clampInput(amount, 0, 1);
}
void VehicleController::setBrake(float amount) {
    const TakenInput taken(engine(), InputKind::Brake, *this, amount);
    brake_ = clampInput(amount, 0, 1);
}
void VehicleController::setSteering(float amount) {
    const TakenInput taken(engine(), InputKind::Steer, *this, amount);
    steering_ = clampInput(amount, -1, 1);
}

bool VehicleController::canDrive() const {
    return isActiveAndEnabled() && engineRunning && fuelInput > 0;
}

RigidBody* VehicleController::body() const {
    return object().find<RigidBody>();
}

float VehicleController::forwardSpeed() const {
    const RigidBody* rb = body();
    if (!rb) return 0;
    return dot(rb->velocity(), object().rotation().rotate({0, 0, 1}));
}

void VehicleController::start() {
    VehiclePackage* package = VehiclePackage::find(engine());
    if (package) package->controllerStarted(*this);
    if (package ? package->runEngineAtStart : VehiclePackage::kRunEngineAtStartByDefault)
        engineRunning = true;
    gatherWheels();
}

void VehicleController::gatherWheels() {
    allWheels_.clear();
    collectWheels(object(), allWheels_, true);
    const Quat toLocal = object().rotation().inverse();
    auto along = [&](const WheelCollider* w) {
        return toLocal.rotate(w->object().position() - object().position()).z;
    };
    if (steeredWheels.empty() && drivenWheels.empty())
        for (WheelCollider* w : allWheels_)
            (along(w) > 0 ? steeredWheels : drivenWheels).push_back(w);
    // The wheelbase: from the steered wheels' axle to the mean of the others.
    float front = 0, rear = 0;
    int fronts = 0, rears = 0;
    for (const WheelCollider* w : allWheels_) {
        const bool steers =
            std::find(steeredWheels.begin(), steeredWheels.end(), w) != steeredWheels.end();
        (steers ? front : rear) += along(w);
        ++(steers ? fronts : rears);
    }
    if (fronts > 0 && rears > 0) wheelbase_ = std::max(0.5f, front / fronts - rear / rears);
}

// A car turns on a circle of radius wheelbase / tan(angle); at speed v that asks for v^2 / r
// sideways. The limit keeps that under maxCorneringG, and never above maxSteerAngle.
float VehicleController::steerLimit(float speed) const {
    constexpr float kGravity = 9.81f;
    const float most = std::max(maxSteerAngle, 0.0f);
    const float v2 = speed * speed;
    if (v2 < 1e-3f || maxCorneringG <= 0) return most;
    const float angle = std::atan(wheelbase_ * maxCorneringG * kGravity / v2) * 57.2957795f;
    return std::min(most, angle);
}

void VehicleController::fixedUpdate() {
    const float v = forwardSpeed();
    const bool drive = engineRunning && fuelInput > 0;
    float motor = 0, braking = 0;
    if (brake_ > 0) {
        if (drive && v < kStandstill)
            motor = -brake_;
        else
            braking = brake_;
    } else if (throttle_ > 0) {
        if (v < -kStandstill)
            braking = throttle_;
        else if (drive)
            motor = throttle_;
    }
    if (motor > 0) motor *= speedLimiter(v * 3.6f, maxSpeed);
    if (motor < 0) motor *= speedLimiter(-v * 3.6f, maxReverseSpeed);
    if (motor == 0 && braking == 0) braking = kRollingResistance;

    const float fuel = std::clamp(fuelInput, 0.0f, 1.0f);
    const float perWheel = drivenWheels.empty() ? 0
                                                : motor * engineTorque * gearRatio * fuel /
                                                      static_cast<float>(drivenWheels.size());
    for (WheelCollider* w : allWheels_) {
        w->motorTorque = 0;
        w->brakeTorque = braking * brakeTorque;
    }
    for (WheelCollider* w : drivenWheels) {
        w->motorTorque = perWheel;
        if (perWheel != 0) w->brakeTorque = 0;
    }

    const float dt = engine().time().deltaTime;
    const float wanted = steering_ * steerLimit(v);
    const float turn = std::max(steerSpeed, 0.0f) * dt;
    steerAngle_ += std::clamp(wanted - steerAngle_, -turn, turn);
    for (WheelCollider* w : steeredWheels) w->steerAngle = steerAngle_;
}

// Switched off, the vehicle holds still: its wheels keep a parking brake.
void VehicleController::onDisable() {
    for (WheelCollider* w : allWheels_) {
        w->motorTorque = 0;
        w->brakeTorque = brakeTorque;
    }
}

}  // namespace engine

TC_COMPONENT(engine::VehicleController, "VehicleController") {
    // Early, so that a vehicle's own controller has started (and is the current one) by the
    // time the other components on the vehicle run their start steps.
    type.order(-100)
        // Published as the package's current controller: the one whose start step ran last.
        .published([](const engine::Engine& e) -> engine::Component* {
            const engine::VehiclePackage* package = engine::VehiclePackage::find(e);
            return package ? package->currentController() : nullptr;
        })
        .field("engineRunning", &engine::VehicleController::engineRunning)
        .field("fuelInput", &engine::VehicleController::fuelInput)
        .field("engineTorque", &engine::VehicleController::engineTorque)
        .field("gearRatio", &engine::VehicleController::gearRatio)
        .field("maxSpeed", &engine::VehicleController::maxSpeed)
        .field("maxReverseSpeed", &engine::VehicleController::maxReverseSpeed)
        .field("brakeTorque", &engine::VehicleController::brakeTorque)
        .field("maxSteerAngle", &engine::VehicleController::maxSteerAngle)
        .field("maxCorneringG", &engine::VehicleController::maxCorneringG)
        .field("steerSpeed", &engine::VehicleController::steerSpeed)
        .field("externalControl", &engine::VehicleController::externalControl)
        .field("steeredWheels", &engine::VehicleController::steeredWheels)
        .field("drivenWheels", &engine::VehicleController::drivenWheels);
}
