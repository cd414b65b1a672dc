#include "engine/media/vehicle_synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr float kCrankRpm = 180;   // the starter turns the engine this fast
constexpr float kCatchRpm = 1000;  // it flares to this as it catches, then settles to idle

// A phase kept small, so that a long run stays as precise as its first second.
void advance(double& phase, double hz, float dt, double wrap = kTau) {
    phase += kTau * hz * dt;
    if (phase >= wrap) phase -= wrap;
}

// One step of an exponential approach with time constant `seconds`.
float ease(float from, float to, float dt, float seconds) {
    return from + (to - from) * std::min(1.0f, dt / seconds);
}

}  // namespace

float NoiseSource::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void VehicleSynth::set(const VehicleSound& sound) {
    const bool off = engine_ == Engine::Off || engine_ == Engine::Stopping;
    if (sound.engineRunning && off) {
        engine_ = Engine::Cranking;
        stateTime_ = 0;
    } else if (!sound.engineRunning && !off) {
        engine_ = Engine::Stopping;
        stateTime_ = 0;
    }
    const float ringing = thumpTime_ < 0.5f ? thump_ * std::exp(-thumpTime_ / 0.08f) : 0;
    if (sound.impact > ringing) {
        thump_ = std::min(sound.impact, 1.0f);
        thumpTime_ = 0;
    }
    wanted_ = sound;
}

void VehicleSynth::render(float* out, std::size_t frames) {
    const float dt = 1.0f / static_cast<float>(rate_);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] += engineSample(dt) + tyreSample(dt) + thumpSample(dt) + beeperSample(dt);
}

float VehicleSynth::engineSample(float dt) {
    stateTime_ += dt;
    limiting_ = false;
    switch (engine_) {
        case Engine::Off:
            rpm_ = 0;
            return 0;
        case Engine::Cranking: {
            rpm_ = kCrankRpm;
            const float compressions = firingSample(dt, 0.12f, 0);
            if (stateTime_ >= kStarterSeconds) {
                engine_ = Engine::Running;
                stateTime_ = 0;
                rpm_ = kCatchRpm;
            }
            return starterSample(dt) + compressions;
        }
        case Engine::Running: {
            float target = std::max(kIdleRpm, wanted_.rpm);
            float load = std::clamp(wanted_.load, 0.0f, 1.0f);
            float loudness = 1;
            if (target >= kLimitRpm) {
                // The governor cuts the fuel in bursts: the engine stutters at its limit.
                limiting_ = true;
                limiterTime_ = std::fmod(limiterTime_ + dt, 0.09f);
                const bool cut = limiterTime_ > 0.045f;
                target = cut ? kLimitRpm - 150 : kLimitRpm;
                if (cut) load = 0, loudness = 0.35f;
            }
            rpm_ = ease(rpm_, target, dt, target > rpm_ ? 0.15f : 0.3f);
            load_ = ease(load_, load, dt, 0.05f);
            loudness *= (0.2f + 0.25f * load_) * (0.75f + 0.25f * rpm_ / kLimitRpm);
            return firingSample(dt, loudness, load_);
        }
        case Engine::Stopping:
            rpm_ = ease(rpm_, 0, dt, 0.35f);
            if (rpm_ < 40) engine_ = Engine::Off;
            return firingSample(dt, 0.25f * std::min(1.0f, rpm_ / kIdleRpm), 0);
    }
    return 0;
}

// The starter motor: a geared whine spinning up, straining at each cylinder's compression.
float VehicleSynth::starterSample(float dt) {
    const float spinUp = std::min(1.0f, stateTime_ / 0.3f);
    advance(starterPhase_, 70.0 + 60.0 * spinUp, dt);
    float whine = 0;
    for (int k = 1; k <= 5; ++k) whine += static_cast<float>(std::sin(k * starterPhase_)) / k;
    const float strain = 0.55f + 0.45f * static_cast<float>(std::sin(firingPhase_));
    return 0.12f * whine * strain * spinUp + 0.03f * noise_.next();
}

// The diesel itself: the firing frequency and its harmonics (brighter under load), the
// crank's uneven rumble below it, combustion noise pulsing with each firing, and a turbo's
// faint whistle.
float VehicleSynth::firingSample(float dt, float loudness, float load) {
    const double hz = firingHz(rpm_);
    advance(firingPhase_, hz, dt, 6 * kTau);  // a whole cycle: six firings, two turns
    const float brightness = 1.7f - 0.9f * load;
    if (std::fabs(brightness - amplitudeBrightness_) > 0.01f) {
        amplitudeBrightness_ = brightness;
        for (int k = 1; k <= kHarmonics; ++k)
            harmonicAmplitude_[k - 1] = std::pow(static_cast<float>(k), -brightness);
    }
    // sin(k x) for k = 1, 2, ... by the recurrence sin((k+1)x) = 2 cos x sin kx - sin((k-1)x).
    const double x = firingPhase_ + 0.7;
    const double twiceCos = 2 * std::cos(x);
    double below = 0, sine = std::sin(x);
    const double nyquist = 0.45 * rate_;
    float tone = 0, power = 0;
    for (int k = 1; k <= kHarmonics && k * hz < nyquist; ++k) {
        tone += harmonicAmplitude_[k - 1] * static_cast<float>(sine);
        power += harmonicAmplitude_[k - 1] * harmonicAmplitude_[k - 1];
        const double above = twiceCos * sine - below;
        below = sine;
        sine = above;
    }
    // As loud bright as dull: the load changes the colour, the loudness says how hard.
    if (power > 0) tone /= std::sqrt(power);
    // Below the firing note, a little of each turn and each cycle: no two cylinders are alike.
    const auto crank = static_cast<float>(0.06 * std::sin(firingPhase_ / 3) +
                                          0.04 * std::sin(firingPhase_ / 6 + 1));
    combustion_ += 0.19f * (noise_.next() - combustion_);
    const float pulse = std::pow(0.5f + 0.5f * static_cast<float>(std::cos(firingPhase_)), 4.0f);
    const float roar = combustion_ * pulse * (0.5f + 1.2f * load);
    advance(turboPhase_, rpm_ * 1.7, dt);
    const float whistle =
        0.015f * load * rpm_ / kLimitRpm * static_cast<float>(std::sin(turboPhase_));
    return loudness * (0.5f * tone + crank + 0.5f * roar) + whistle;
}

// Rubber sliding: a high, wavering tone roughened by noise, swelling with the slide.
float VehicleSynth::tyreSample(float dt) {
    const float wanted = std::clamp(wanted_.tyreSlip, 0.0f, 1.0f);
    slip_ = ease(slip_, wanted, dt, wanted > slip_ ? 0.04f : 0.12f);
    if (slip_ < 0.001f) return 0;
    squealPitch_ = std::clamp(squealPitch_ + 0.0005f * noise_.next(), 0.96f, 1.04f);
    advance(squealPhase_, (1050.0 + 250.0 * slip_) * squealPitch_, dt);
    squealBand_[0] += 0.05f * (noise_.next() - squealBand_[0]);
    squealBand_[1] += 0.05f * (squealBand_[0] - squealBand_[1]);
    const auto tone =
        static_cast<float>(std::sin(squealPhase_) + 0.35 * std::sin(2 * squealPhase_));
    return 0.3f * slip_ * slip_ * tone * (0.75f + 2.5f * squealBand_[1]);
}

// A knock on the body: a low boom falling in pitch, and a short crack of noise.
float VehicleSynth::thumpSample(float dt) {
    if (thumpTime_ >= 0.5f) return 0;
    thumpTime_ += dt;
    const float hz = 45 + 55 * std::exp(-thumpTime_ / 0.03f);
    thumpPhase_ =
        std::fmod(thumpPhase_ + static_cast<float>(kTau) * hz * dt, static_cast<float>(kTau));
    const float boom = 0.6f * std::exp(-thumpTime_ / 0.08f) * std::sin(thumpPhase_);
    const float crack = 0.3f * std::exp(-thumpTime_ / 0.015f) * noise_.next();
    return thump_ * (boom + crack);
}

// The reverse beeper: 1.1 kHz, 0.45 s on and 0.45 s off, starting with a beep.
float VehicleSynth::beeperSample(float dt) {
    if (!wanted_.reversing) {
        beeperTime_ = 0;
        return 0;
    }
    constexpr float kBeep = 0.45f, kFade = 0.005f;
    const float inCycle = std::fmod(beeperTime_, 2 * kBeep);
    beeperTime_ = std::fmod(beeperTime_ + dt, 2 * kBeep);
    if (inCycle >= kBeep) return 0;
    const float gate = std::clamp(std::min(inCycle, kBeep - inCycle) / kFade, 0.0f, 1.0f);
    advance(beeperPhase_, 1100, dt);
    return 0.16f * gate *
           static_cast<float>(std::sin(beeperPhase_) + 0.25 * std::sin(3 * beeperPhase_));
}

}  // namespace engine
