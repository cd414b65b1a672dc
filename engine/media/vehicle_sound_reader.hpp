#pragma once
// What a vehicle's sound should be, read from its state after a frame: the engine speed
// through a five-speed gearbox of its own (the physics drives the wheels through one fixed
// ratio; a truck heard changing gear sounds like a truck), the load, the slide of the tyres
// from the wheels' contact speeds, a hard contact from a jump of the body's speed, and
// whether it backs up. It only reads: the run plays the same with or without it.

#include "engine/math/vec3.hpp"
#include "engine/media/vehicle_synth.hpp"

namespace engine {

class VehicleController;

class VehicleSoundReader {
public:
    // Engine turns per wheel turn in each gear, first to fifth: fifth turns 1800 rpm at 60 km/h
    // on the trucks' 0.35 m wheels.
    static constexpr float kGearRatios[] = {21, 13.5, 9, 6, 4};
    static constexpr int kGears = 5;
    static constexpr float kShiftUpRpm = 1900, kShiftDownRpm = 1050;

    // The sound after a frame of `dt` seconds; no vehicle (or a destroyed one) is silence.
    // `audible` is whether the master volume lets anything be heard: an engine that ran
    // unheard (a level idles its truck until the engine button turns the sound up) is heard
    // starting when it is first heard, not already idling. Silenced later (a pause), it goes on.
    VehicleSound read(const VehicleController* vehicle, float dt, bool audible = true);
    int gear() const { return gear_ + 1; }

private:
    float engineRpm(const VehicleController& vehicle, float wheelRpm, float load, float dt);
    static float tyreSlip(const VehicleController& vehicle);
    float impact(const VehicleController& vehicle, float dt);

    const VehicleController* last_ = nullptr;
    bool heard_ = false;  // the current vehicle has been audible
    int gear_ = 0;
    float sinceShift_ = 1;  // seconds since the last change up
    bool hadVelocity_ = false;
    Vec3 lastVelocity_{};
};

}  // namespace engine
