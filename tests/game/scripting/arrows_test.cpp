// The guidance arrows, frame by frame: one arrow lit at every frame once the group shows, each
// for Speed seconds of game time, and a hidden group that stops where it was.

#include "game/scripting/arrows.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/scene_object.hpp"

namespace {

constexpr float kSpeed = 0.5f;
constexpr double kFrame = 1.0 / 60;

struct ArrowGroup {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();

    ArrowGroup() {
        engine->scenes().registerScene("Road", [](engine::Engine& e, const std::string& n) {
            auto s = std::make_unique<engine::Scene>(e, n);
            engine::SceneObject& group = s->createObject("Group");
            auto& arrows = group.addComponent<game::Arrows>();
            arrows.Speed = kSpeed;
            engine::ObjectRef* slots[] = {&arrows.Arrow1, &arrows.Arrow2, &arrows.Arrow3};
            for (int i = 0; i < 3; ++i) {
                *slots[i] = &s->createObject("Arrow" + std::to_string(i + 1), &group);
                (*slots[i])->hide();
            }
            return s;
        });
        engine->scenes().loadNow("Road");
    }
    engine::SceneObject& group() const { return *engine->activeScene()->findPath("Group"); }
    std::array<bool, 3> lit() const {
        std::array<bool, 3> out{};
        for (int i = 0; i < 3; ++i)
            out[static_cast<std::size_t>(i)] =
                group().child(static_cast<std::size_t>(i)).activeSelf();
        return out;
    }
    int litCount() const {
        int n = 0;
        for (bool on : lit()) n += on;
        return n;
    }
};

// Real seconds each arrow stays lit, over a few cycles, and whether any frame went dark.
void expectCycle(float timeScale) {
    ArrowGroup road;
    road.engine->time().timeScale = timeScale;
    road.engine->frame(kFrame);
    ASSERT_EQ(road.lit(), (std::array<bool, 3>{true, false, false}));
    int changes = 0;
    std::array<bool, 3> last = road.lit();
    for (int i = 0; i < 600; ++i) {
        road.engine->frame(kFrame);
        ASSERT_EQ(road.litCount(), 1) << "frame " << i;
        if (road.lit() != last) {
            ++changes;
            last = road.lit();
        }
    }
    // 10 real seconds of frames: one change per Speed / timeScale, give or take a frame each.
    const double expected = 600 * kFrame / (kSpeed / timeScale);
    EXPECT_NEAR(changes, expected, expected * 0.1 + 1);
}

TEST(Arrows, OneArrowIsLitAtEveryFrameEachForSpeedSeconds) {
    expectCycle(1);
}

TEST(Arrows, AtTimeScaleTwoEachArrowStaysLitHalfAsLongInRealTime) {
    expectCycle(2);
}

TEST(Arrows, HeldGameTimeKeepsTheLitArrowLit) {
    ArrowGroup road;
    road.engine->frame(kFrame);
    road.engine->time().timeScale = 0;
    for (int i = 0; i < 300; ++i) road.engine->frame(kFrame);
    EXPECT_EQ(road.lit(), (std::array<bool, 3>{true, false, false}));
}

TEST(Arrows, AGroupHiddenAndShownAgainStaysAsItWasAndNoLongerBlinks) {
    ArrowGroup road;
    for (int i = 0; i < 40; ++i) road.engine->frame(kFrame);  // into the second arrow's turn
    const std::array<bool, 3> before = road.lit();
    ASSERT_EQ(before, (std::array<bool, 3>{false, true, false}));
    road.group().hide();
    road.engine->frame(kFrame);
    road.group().show();
    for (int i = 0; i < 300; ++i) road.engine->frame(kFrame);
    EXPECT_EQ(road.lit(), before);
}

}  // namespace
