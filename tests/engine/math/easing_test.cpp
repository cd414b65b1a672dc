// The easing helpers every smooth motion of the game uses: the camera, gates and arrows all
// step toward a target once per frame, and a slow frame must never carry them past it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/vec3.hpp"

namespace {

using engine::Vec3;

TEST(EaseFactor, IsRateTimesFrameTimeClampedToZeroOne) {
    struct Case {
        float rate, dt, expected;
    };
    const Case cases[] = {
        {5.0f, 0.02f, 0.1f}, {2.0f, 0.25f, 0.5f}, {5.0f, 0.2f, 1.0f},  {5.0f, 10.0f, 1.0f},
        {0.5f, 1e6f, 1.0f},  {5.0f, 0.0f, 0.0f},  {5.0f, -0.1f, 0.0f}, {-3.0f, 0.1f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(engine::easeFactor(c.rate, c.dt), c.expected)
            << "rate " << c.rate << " dt " << c.dt;
    }
}

// A long frame (a hitch, a loading stall) gives a factor of 1: the value must land exactly on
// its target, whatever rounding a + (b - a) would give.
TEST(EaseFactor, AVeryLongFrameLandsExactlyOnTheTarget) {
    const std::vector<std::pair<float, float>> moves = {
        {0.0f, 1.0f}, {100.0f, 0.1f}, {8.0f, 2.3f}, {1e8f, 1.0f}, {-3.3f, 123.456f}, {0.1f, 0.7f},
    };
    const float t = engine::easeFactor(4.0f, 30.0f);
    for (const auto& [from, to] : moves) {
        EXPECT_EQ(engine::lerp(from, to, t), to) << from << " -> " << to;
        const Vec3 target{to, -to, to * 0.5f};
        EXPECT_EQ(engine::lerp(Vec3{from, from, -from}, target, t), target) << from << " -> " << to;
    }
}

TEST(Lerp, StartsExactlyAtTheStartAndStaysBetweenTheEnds) {
    const std::vector<std::pair<float, float>> moves = {
        {100.0f, 0.1f}, {8.0f, 2.3f}, {-5.0f, 7.0f}};
    for (const auto& [from, to] : moves) {
        EXPECT_EQ(engine::lerp(from, to, 0.0f), from);
        float previous = from;
        for (int step = 1; step <= 100; ++step) {
            const float value = engine::lerp(from, to, static_cast<float>(step) / 100.0f);
            EXPECT_LE(std::min(from, to), value);
            EXPECT_GE(std::max(from, to), value);
            EXPECT_TRUE(to > from ? value >= previous : value <= previous) << "step " << step;
            previous = value;
        }
    }
}

struct DampRun {
    float start, target, startVelocity, smoothTime, dt;
};

// Steps a value toward a fixed target for a while, as the camera does every frame.
std::vector<float> damp(const DampRun& run, int frames, float& velocity) {
    std::vector<float> values;
    float value = run.start;
    velocity = run.startVelocity;
    for (int i = 0; i < frames; ++i) {
        value = engine::smoothDamp(value, run.target, velocity, run.smoothTime, run.dt);
        values.push_back(value);
    }
    return values;
}

TEST(SmoothDamp, NeverPassesTheTargetAndSettlesOnIt) {
    const DampRun runs[] = {
        {0.0f, 10.0f, 0.0f, 0.3f, 1.0f / 60.0f},  // rising, an ordinary frame
        {10.0f, 0.0f, 0.0f, 0.3f, 1.0f / 60.0f},  // falling
        {0.0f, 10.0f, 0.0f, 0.3f, 0.5f},          // frames longer than the smoothing time
        {0.0f, 1.0f, 1000.0f, 1.0f, 0.02f},       // flung at the target: would overshoot
        {5.0f, -5.0f, -400.0f, 0.5f, 0.1f},       // flung from above
        {2.0f, 3.0f, 0.0f, 0.0f, 0.02f},          // zero smoothing time
        {-1.0f, -2.0f, 50.0f, 0.2f, 0.02f},       // moving away at first, then back
    };
    for (const DampRun& run : runs) {
        SCOPED_TRACE(::testing::Message() << run.start << " -> " << run.target << " v0 "
                                          << run.startVelocity << " dt " << run.dt);
        float velocity = 0;
        const std::vector<float> values = damp(run, 2000, velocity);
        for (float value : values) {
            if (run.target > run.start) {
                ASSERT_LE(value, run.target);
            } else {
                ASSERT_GE(value, run.target);
            }
        }
        EXPECT_NEAR(values.back(), run.target, 1e-4f);
        EXPECT_NEAR(velocity, 0.0f, 1e-3f);
    }
}

TEST(SmoothDamp, AnArrivalThatWouldOvershootStopsOnTheTargetAtRest) {
    float velocity = 1000.0f;
    EXPECT_EQ(engine::smoothDamp(0.0f, 1.0f, velocity, 1.0f, 0.02f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(SmoothDamp, CarriesItsVelocityFromFrameToFrame) {
    float velocity = 0;
    const float first = engine::smoothDamp(0.0f, 10.0f, velocity, 0.5f, 0.02f);
    ASSERT_GT(first, 0.0f);
    ASSERT_GT(velocity, 0.0f);
    // From the same place, the value that is already moving gets further than one at rest.
    float carried = velocity;
    float atRest = 0;
    const float moving = engine::smoothDamp(first, 10.0f, carried, 0.5f, 0.02f);
    const float fromRest = engine::smoothDamp(first, 10.0f, atRest, 0.5f, 0.02f);
    EXPECT_GT(moving - first, fromRest - first);
    // Two short frames come close to one frame of twice the length.
    float twoStepVelocity = 0;
    float oneStepVelocity = 0;
    const float twoSteps =
        engine::smoothDamp(engine::smoothDamp(0.0f, 10.0f, twoStepVelocity, 0.5f, 0.01f), 10.0f,
                           twoStepVelocity, 0.5f, 0.01f);
    const float oneStep = engine::smoothDamp(0.0f, 10.0f, oneStepVelocity, 0.5f, 0.02f);
    EXPECT_NEAR(twoSteps, oneStep, 0.01f);
    EXPECT_NEAR(twoStepVelocity, oneStepVelocity, 0.1f);
}

TEST(SmoothDamp, AFrameWithNoTimeChangesNothing) {
    float velocity = 3.0f;
    EXPECT_EQ(engine::smoothDamp(1.5f, 10.0f, velocity, 0.3f, 0.0f), 1.5f);
    EXPECT_EQ(velocity, 3.0f);
}

}  // namespace

// The point spring moves along the line to its goal, never past it, and stands still in a
// frame of no time.
TEST(SmoothDamp, APointApproachesAlongTheLineAndNeverPassesIt) {
    const engine::Vec3 goal{12, 2, -6};
    engine::Vec3 at{0, 2, -6};
    engine::Vec3 velocity{};
    EXPECT_EQ(engine::smoothDamp(at, goal, velocity, 2.0f, 0.0f), at);
    for (int frame = 0; frame < 600; ++frame) {
        const engine::Vec3 next = engine::smoothDamp(at, goal, velocity, 2.0f, 1.0f / 30);
        ASSERT_LE(next.x, goal.x);
        ASSERT_GE(next.x, at.x);
        ASSERT_EQ(next.y, 2.0f);
        at = next;
    }
    EXPECT_NEAR(at.x, goal.x, 1e-3f);
    // Flung at the goal, it stops on it.
    engine::Vec3 flung{1000, 0, 0};
    EXPECT_EQ(engine::smoothDamp(engine::Vec3{11.9f, 2, -6}, goal, flung, 1.0f, 0.02f), goal);
    EXPECT_EQ(flung, engine::Vec3{});
}
