#pragma once
// The truck's own sounds, made while playing rather than read from clips: the diesel from its
// engine speed and load, the starter when it starts and the run-down when it stops, the tyres
// squealing as they slide, a thump on a hard knock and the reverse beeper. The game sets a
// `VehicleSound` each frame; the sound device's thread asks for samples. It holds no lock of
// its own: the backend that owns it serialises the two.

#include <cstddef>
#include <cstdint>

namespace engine {

// What the truck is doing, as far as its sound goes (VehicleSoundReader fills it).
struct VehicleSound {
    bool engineRunning = false;
    float rpm = 0;       // engine turns a minute the gearbox asks for; the synth eases to it
    float load = 0;      // 0..1: how hard the engine pulls (the throttle, lifted while shifting)
    float tyreSlip = 0;  // 0..1: how hard the hardest-sliding tyre slides
    bool reversing = false;
    float impact = 0;  // 0..1: a hard contact since the last reading; 0 when there was none
};

// A tiny repeatable noise source: the same run makes the same sound.
class NoiseSource {
public:
    float next();  // -1..1

private:
    std::uint32_t state_ = 0x1234567u;
};

class VehicleSynth {
public:
    // A six-cylinder four-stroke fires three times a turn: the fundamental is rpm / 20 Hz.
    static constexpr float kCylinders = 6;
    static constexpr float kIdleRpm = 650;
    static constexpr float kLimitRpm = 2300;  // the governor cuts the fuel above this
    static constexpr float kStarterSeconds = 0.9f;
    static float firingHz(float rpm) { return rpm * kCylinders / 120; }

    explicit VehicleSynth(int rate = 44100) : rate_(rate) {}
    void setRate(int rate) { rate_ = rate; }

    // A rising `engineRunning` cranks the starter; a falling one runs the engine down; an
    // impact above the thump still ringing starts a new one.
    void set(const VehicleSound& sound);
    // Adds `frames` mono samples, about -1..1 together, to `out`.
    void render(float* out, std::size_t frames);

    // The engine speed heard now: 0 off, the starter's crank, then eased toward the ask.
    float heardRpm() const { return rpm_; }
    bool limiting() const { return limiting_; }

private:
    enum class Engine { Off, Cranking, Running, Stopping };
    float engineSample(float dt);
    float starterSample(float dt);
    float firingSample(float dt, float loudness, float load);
    float tyreSample(float dt);
    float thumpSample(float dt);
    float beeperSample(float dt);

    int rate_;
    VehicleSound wanted_;
    Engine engine_ = Engine::Off;
    float stateTime_ = 0;  // seconds since the engine's state last changed
    float rpm_ = 0, load_ = 0;
    bool limiting_ = false;
    double firingPhase_ = 0, starterPhase_ = 0, turboPhase_ = 0, squealPhase_ = 0;
    float limiterTime_ = 0;
    static constexpr int kHarmonics = 12;
    float harmonicAmplitude_[kHarmonics] = {};
    float amplitudeBrightness_ = -1;  // the brightness the amplitudes were worked out for
    float combustion_ = 0;            // the engine's noise, low-passed
    float slip_ = 0, squealPitch_ = 1;
    float squealBand_[2] = {0, 0};
    float thump_ = 0, thumpTime_ = 1, thumpPhase_ = 0;
    float beeperTime_ = 0;
    double beeperPhase_ = 0;
    NoiseSource noise_;
};

}  // namespace engine
