// What the truck's sound reads from the truck on the proving ground, with real physics: the
// engine climbs through the gears as it gathers speed, it starts when first heard, backing up
// beeps, a turn taken too fast squeals, a wall is a knock, and reading changes nothing.

#include "engine/media/vehicle_sound_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/proving_ground.hpp"

namespace {

using engine::VehicleSound;
using engine::VehicleSoundReader;
using engine::VehicleSynth;
using physicstest::ProvingGround;

constexpr float kStep = 0.02f;

// The sounds read after each frame of `seconds`.
std::vector<VehicleSound> listen(ProvingGround& g, VehicleSoundReader& reader, float seconds) {
    std::vector<VehicleSound> heard;
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
        g.engine->frame(kStep);
        heard.push_back(reader.read(&g.controller(), kStep));
    }
    return heard;
}

TEST(VehicleSoundReader, TheEngineClimbsThroughTheGearsAsTheTruckGathersSpeed) {
    ProvingGround g;
    g.settle();
    VehicleSoundReader reader;
    const VehicleSound standing = listen(g, reader, 0.2f).back();
    EXPECT_TRUE(standing.engineRunning);
    EXPECT_FLOAT_EQ(standing.rpm, VehicleSynth::kIdleRpm);
    g.controller().setThrottle(1);
    int highestGear = 1;
    for (const VehicleSound& s : listen(g, reader, 12)) {
        highestGear = std::max(highestGear, reader.gear());
        ASSERT_GE(s.rpm, VehicleSynth::kIdleRpm);
        ASSERT_LE(s.rpm, VehicleSynth::kLimitRpm);
    }
    EXPECT_GE(highestGear, 4) << "at " << g.controller().speedKmh() << " km/h";
    EXPECT_GT(reader.read(&g.controller(), kStep).load, 0.9f);

    g.controller().engineRunning = false;
    EXPECT_FALSE(reader.read(&g.controller(), kStep).engineRunning);
    EXPECT_FALSE(reader.read(nullptr, kStep).engineRunning) << "no truck, no engine";
}

// A level idles its truck from the start with the sound down; the engine button turns it up.
TEST(VehicleSoundReader, AnEngineThatRanUnheardStartsWhenFirstHeardAndAPauseDoesNotRestartIt) {
    ProvingGround g;
    g.settle();
    VehicleSoundReader reader;
    EXPECT_FALSE(reader.read(&g.controller(), kStep, false).engineRunning);
    EXPECT_TRUE(reader.read(&g.controller(), kStep, true).engineRunning) << "the starter";
    EXPECT_TRUE(reader.read(&g.controller(), kStep, false).engineRunning) << "paused, it runs on";
    EXPECT_TRUE(reader.read(&g.controller(), kStep, true).engineRunning);
}

TEST(VehicleSoundReader, BackingUpSoundsTheBeeper) {
    ProvingGround g;
    g.settle();
    VehicleSoundReader reader;
    EXPECT_FALSE(listen(g, reader, 0.2f).back().reversing);
    g.controller().setBrake(1);  // held at a standstill, the brake backs up
    const VehicleSound backing = listen(g, reader, 3).back();
    EXPECT_TRUE(backing.reversing) << g.controller().speedKmh() << " km/h";
    EXPECT_GT(backing.load, 0.5f);
}

TEST(VehicleSoundReader, ATurnTakenTooFastSquealsAndStraightDrivingDoesNot) {
    ProvingGround g;
    g.settle();
    g.controller().maxCorneringG = 50;  // lets the wheels turn far beyond the tyres' grip
    VehicleSoundReader reader;
    g.controller().setThrottle(1);
    float straight = 0;
    for (const VehicleSound& s : listen(g, reader, 7)) straight = std::max(straight, s.tyreSlip);
    EXPECT_LT(straight, 0.05f);
    g.controller().setSteering(1);
    float turning = 0;
    for (const VehicleSound& s : listen(g, reader, 1.5f)) turning = std::max(turning, s.tyreSlip);
    EXPECT_GT(turning, 0.3f) << "at " << g.controller().speedKmh() << " km/h";
}

void provingGroundWithAWall(engine::Scene& s) {
    physicstest::buildProvingGround(s);
    engine::SceneObject& wall = s.createObject("Wall");
    wall.setPosition({0, 2, 25});
    wall.addComponent<engine::BoxCollider>().setSize({20, 4, 1});
}

TEST(VehicleSoundReader, DrivingIntoAWallIsAKnockAndDrivingIsNot) {
    ProvingGround g(provingGroundWithAWall);
    g.settle();
    VehicleSoundReader reader;
    g.controller().setThrottle(1);
    float hardest = 0, beforeTheWall = 0;
    for (const VehicleSound& s : listen(g, reader, 8)) {
        hardest = std::max(hardest, s.impact);
        if (g.truck().position().z < 15) beforeTheWall = std::max(beforeTheWall, s.impact);
    }
    EXPECT_EQ(beforeTheWall, 0);
    EXPECT_GT(hardest, 0.3f);
}

TEST(VehicleSoundReader, ReadingTheTruckChangesNothingInTheRun) {
    ProvingGround heard, unheard;
    VehicleSoundReader reader;
    for (ProvingGround* g : {&heard, &unheard}) {
        g->settle();
        g->controller().setThrottle(1);
        g->controller().setSteering(0.5f);
    }
    for (int i = 0; i < 300; ++i) {
        heard.engine->frame(kStep);
        unheard.engine->frame(kStep);
        reader.read(&heard.controller(), kStep);
    }
    const engine::Vec3 a = heard.truck().position(), b = unheard.truck().position();
    EXPECT_EQ(a, b);
}

}  // namespace
