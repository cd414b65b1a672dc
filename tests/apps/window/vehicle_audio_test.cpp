// The truck heard through the window's sound (SDL's disk driver writes what would be played
// to a file) while it pulls away on the proving ground at full throttle: the stream is not
// silent, and the engine's note at speed is higher than at idle, each at its firing frequency.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/media/vehicle_sound_reader.hpp"
#include "tests/apps/window/disk_audio.hpp"
#include "tests/engine/media/pitch.hpp"
#include "tests/engine/physics/proving_ground.hpp"

namespace {

using disk::DiskAudio;
using namespace std::chrono_literals;
using pitchtest::fundamentalHz;
using pitchtest::rms;

constexpr float kStep = 0.02f;
constexpr int kRate = 44100;
constexpr std::size_t kFrameBytes = 2 * sizeof(float);

// What the truck asked for, and where in the file the sound of it begins.
struct Heard {
    std::size_t from;
    float rpm;
};

class TruckHeard : public DiskAudio {
protected:
    // One frame of the game, the truck's sound handed over, and the stream given the time
    // to play at least a frame of it, so that the sound keeps pace with the truck.
    void frame() {
        g.engine->frame(kStep);
        const engine::VehicleSound sound = reader.read(&g.controller(), kStep);
        audio->setVehicleSound(sound);
        const std::size_t from = written();
        heard.push_back({from, sound.rpm});
        const auto oneFrame = static_cast<std::size_t>(kStep * kRate) * kFrameBytes;
        const auto end = std::chrono::steady_clock::now() + 3s;
        while (written() < from + oneFrame && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        ASSERT_GE(written(), from + oneFrame) << "the stream stopped";
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i)
            ASSERT_NO_FATAL_FAILURE(frame());
    }
    // The sound of the frames [first, last), left channel.
    std::vector<float> between(std::size_t first, std::size_t last) const {
        return leftSince(heard[first].from, (heard[last].from - heard[first].from) / kFrameBytes);
    }

    physicstest::ProvingGround g;
    engine::VehicleSoundReader reader;
    std::vector<Heard> heard;
};

TEST_F(TruckHeard, TheEnginesNoteRisesAsTheTruckPullsAway) {
    g.settle();
    frames(2);  // the starter, then idle
    const std::size_t idleEnd = heard.size();
    const std::size_t idleStart = idleEnd - static_cast<std::size_t>(0.4f / kStep);
    g.controller().setThrottle(1);
    frames(14);
    ASSERT_GT(g.controller().speedKmh(), 50) << "the truck reached speed";
    frame();

    const std::vector<float> idle = between(idleStart, idleEnd);
    // At top speed the engine turns steadily: the last half second.
    const std::size_t fastEnd = heard.size() - 1;
    const std::size_t fastStart = fastEnd - static_cast<std::size_t>(0.5f / kStep);
    const std::vector<float> fast = between(fastStart, fastEnd);
    const float idleRpm = heard[idleEnd - 1].rpm, fastRpm = heard[fastEnd - 1].rpm;
    ASSERT_GT(fastRpm, 1.5f * idleRpm);

    EXPECT_GT(rms(idle), 0.02f) << "the idling engine is heard";
    EXPECT_GT(rms(between(idleEnd, fastEnd)), 0.02f) << "and the pulling one";
    const float idleHz = fundamentalHz(idle, kRate), fastHz = fundamentalHz(fast, kRate);
    const float idleWant = engine::VehicleSynth::firingHz(idleRpm);
    const float fastWant = engine::VehicleSynth::firingHz(fastRpm);
    EXPECT_NEAR(idleHz, idleWant, 0.08f * idleWant) << "at idle, " << idleRpm << " rpm";
    EXPECT_NEAR(fastHz, fastWant, 0.08f * fastWant) << "at speed, " << fastRpm << " rpm";
    EXPECT_GT(fastHz, 1.4f * idleHz);
}

}  // namespace
