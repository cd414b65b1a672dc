// The truck's synthesised sounds, listened to by numbers: the engine's note follows its
// speed, it starts with the starter and runs down when stopped, the governor holds it at its
// limit, and the tyres, a knock and the reverse beeper are heard when asked for.

#include "engine/media/vehicle_synth.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/media/pitch.hpp"

namespace {

// Samples per second. The synth and the pitch measurement must be given the same rate, or the
// measured note is off by the ratio of the two.
constexpr int kRate = 44100;

using engine::VehicleSound;
using engine::VehicleSynth;
using pitchtest::fundamentalHz;
using pitchtest::rms;

// Renders the next stretch of sound, 22050 samples for half a second. The synth is taken by
// reference because its state moves on with each call, so a call whose result is dropped simply
// lets time pass.
std::vector<float> render(VehicleSynth& synth, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate), 0.0f);
    synth.render(out.data(), out.size());
    return out;
}

// Sets only the engine's fields; the other sounds stay at their defaults and do not mix in.
VehicleSound running(float rpm, float load = 0) {
    VehicleSound s;
    s.engineRunning = true;
    s.rpm = rpm;
    s.load = load;
    return s;
}

// Cranked and settled at `rpm`.
VehicleSynth settledAt(float rpm, float load = 0) {
    VehicleSynth synth(kRate);
    synth.set(running(rpm, load));
    // Dropped on purpose: the starter's time plus two seconds to settle, so that callers hear no
    // cranking.
    render(synth, VehicleSynth::kStarterSeconds + 2);
    return synth;
}

TEST(VehicleSynth, TheEnginesNoteIsItsFiringFrequencyAtEverySpeedAndLoad) {
    struct Case {
        float rpm, load;
    };
    for (const Case c : {Case{650, 0}, Case{1200, 0.5f}, Case{1900, 1}, Case{2200, 0.2f}}) {
        VehicleSynth synth = settledAt(c.rpm, c.load);
        // Long enough for fundamentalHz, which returns 0 for less than two of its longest periods:
        // at 20 Hz that is 4410 samples, and this gives about 13230.
        const std::vector<float> heard = render(synth, 0.3f);
        EXPECT_NEAR(fundamentalHz(heard, kRate), VehicleSynth::firingHz(c.rpm),
                    0.06f * VehicleSynth::firingHz(c.rpm))
            << c.rpm << " rpm";
        EXPECT_GT(rms(heard), 0.02f) << c.rpm << " rpm";
        // A sample at 1 or beyond would clip. Fatal, so that one bad sample does not bring
        // thousands of messages.
        for (float v : heard) ASSERT_LT(std::fabs(v), 1.0f) << c.rpm << " rpm";
    }
}

TEST(VehicleSynth, LoadMakesTheEngineLouder) {
    VehicleSynth idle = settledAt(1400, 0), pulling = settledAt(1400, 1);
    EXPECT_GT(rms(render(pulling, 0.5f)), 1.5f * rms(render(idle, 0.5f)));
}

TEST(VehicleSynth, StartsWithTheStarterAndRunsDownWhenStopped) {
    VehicleSynth synth(kRate);
    EXPECT_EQ(rms(render(synth, 0.2f)), 0) << "off is silent";
    synth.set(running(650));
    const std::vector<float> cranking = render(synth, 0.5f);
    EXPECT_GT(rms(cranking), 0.01f) << "the starter is heard";
    // heardRpm() is the speed the synth has reached, not the 650 it was asked for.
    EXPECT_LT(synth.heardRpm(), 300) << "it cranks, it has not caught yet";
    render(synth, 1.5f);
    EXPECT_NEAR(synth.heardRpm(), VehicleSynth::kIdleRpm, 20) << "caught and settled at idle";

    VehicleSound stopped;
    synth.set(stopped);
    EXPECT_GT(rms(render(synth, 0.3f)), 0.01f) << "it runs down, not off at once";
    render(synth, 2);
    // Exactly 0 after 2.3 seconds: the speed has to arrive at a standstill, not just come near it.
    EXPECT_EQ(synth.heardRpm(), 0);
    EXPECT_EQ(rms(render(synth, 0.2f)), 0) << "and then it is silent";
}

TEST(VehicleSynth, TheGovernorHoldsTheEngineAtItsLimit) {
    VehicleSynth synth = settledAt(3500, 1);
    EXPECT_TRUE(synth.limiting());
    float highest = 0;
    // heardRpm() is read after each render, so one second is cut into 100 slices to catch the
    // peaks.
    for (int i = 0; i < 100; ++i) {
        render(synth, 0.01f);
        highest = std::max(highest, synth.heardRpm());
    }
    EXPECT_LE(highest, VehicleSynth::kLimitRpm + 1);
    // The speed may dip under the governor, but its peaks must come within 200 rpm of the limit.
    EXPECT_GT(highest, VehicleSynth::kLimitRpm - 200);
}

// Each of the other sounds, with the engine off: silent unless asked for.
TEST(VehicleSynth, TyresAKnockAndTheBeeperAreHeardOnlyWhenAskedFor) {
    struct Case {
        const char* what;
        VehicleSound sound;
        float expectedHz;  // 0: no steady note to check
    };
    VehicleSound sliding, knocked, reversing;
    sliding.tyreSlip = 1;
    knocked.impact = 1;
    reversing.reversing = true;
    for (const Case& c :
         {Case{"tyres", sliding, 0}, Case{"knock", knocked, 0}, Case{"beeper", reversing, 1100}}) {
        // A new synth for each case, so no sound is left over from the one before.
        VehicleSynth synth(kRate);
        synth.set(c.sound);
        const std::vector<float> heard = render(synth, 0.3f);
        EXPECT_GT(rms(heard), 0.02f) << c.what;
        if (c.expectedHz > 0) {
            // The range is raised because the default one ends at 400 Hz. Lags are whole samples:
            // 40 reads as 1102.5 Hz and 41 as about 1076 Hz, both within the 30 allowed.
            EXPECT_NEAR(fundamentalHz(heard, kRate, 500, 2000), c.expectedHz, 30) << c.what;
        }
        synth.set(VehicleSound{});
        // Time for the sound to die away before silence is measured.
        render(synth, 0.6f);
        EXPECT_LT(rms(render(synth, 0.2f)), 1e-3f) << c.what << " stops";
    }
}

TEST(VehicleSynth, TheBeeperBeepsOnAndOff) {
    VehicleSound reversing;
    reversing.reversing = true;
    VehicleSynth synth(kRate);
    synth.set(reversing);
    const std::vector<float> beep = render(synth, 0.4f);
    // Skips the stretch in which the beep may still be ending; the gap is then heard from 0.5 to
    // 0.8 seconds and must be exactly silent.
    render(synth, 0.1f);
    const std::vector<float> gap = render(synth, 0.3f);
    EXPECT_GT(rms(beep), 0.05f);
    EXPECT_EQ(rms(gap), 0);
}

}  // namespace
