/*
 * Checks how an animator moves scene objects as game time passes. Tests set a boolean by name, run
 * frames for longer than the motion lasts and read the pose back from the object; others play a
 * clip of position keys or look the type up in the registry. The barrier fixture has already run
 * one frame when a test body starts, while tests on the plain media fixture build their own
 * objects. Time passes only in run(), so a test must run frames before it looks for motion.
 */
#include <gtest/gtest.h>

#include "engine/core/type_registry.hpp"
#include "engine/media/animator.hpp"
#include "tests/engine/media/media_fixture.hpp"

namespace {

using engine::Vec3;

// A toll barrier that lies down (false) or stands up (true) in two seconds, and a boolean
// with no motion.
class AnimatorTest : public mediatest::MediaTest {
protected:
    AnimatorTest() : barrier(make("Gate")), animator(barrier.addComponent<engine::Animator>()) {
        // The lists run in parallel: entry 0 of each belongs to the barrier's boolean, entry 1 to
        // the one without motion, whose two poses are equal.
        animator.parameters = {"TollPlazaGate0", "TollPLazaText"};
        animator.falseRotations = {{0, 0, 0}, {0, 0, 0}};
        animator.trueRotations = {{0, 0, 90}, {0, 0, 0}};
        animator.durations = {2, 0};
        run(0.02);  // the start step
    }
    // Degrees away from the unrotated pose, whatever the axis: 0 lying down, 90 standing up.
    float angle() const { return engine::angleBetween(barrier.localRotation(), engine::Quat{}); }

    // Must stay declared before the animator: members are initialised in this order, and the
    // animator is added to the barrier.
    engine::SceneObject& barrier;
    engine::Animator& animator;
};

TEST_F(AnimatorTest, ABooleanMovesItsPartToThePoseForItsValueInItsDuration) {
    animator.setBool("TollPlazaGate0", true);
    EXPECT_TRUE(animator.getBool("TollPlazaGate0"));
    run(1.0);
    // One second is half of the two-second swing. A frame is 0.01 of it, so the tolerance allows
    // for two frames.
    EXPECT_NEAR(animator.progress("TollPlazaGate0"), 0.5f, 0.02f);
    // Wide bounds accept an eased swing as well as an even one, which would stand near 45 degrees.
    EXPECT_GT(angle(), 20.0f);
    EXPECT_LT(angle(), 70.0f);
    run(1.2);
    // 2.2 seconds have now run, yet progress has to stop at exactly 1 and not go on to 1.1.
    EXPECT_EQ(animator.progress("TollPlazaGate0"), 1.0f);
    EXPECT_NEAR(angle(), 90.0f, 0.05f);

    animator.setBool("TollPlazaGate0", false);
    run(2.2);
    EXPECT_NEAR(angle(), 0.0f, 0.05f);
}

TEST_F(AnimatorTest, ASwitchedOffAnimatorKeepsItsBooleansButMovesNothing) {
    animator.setEnabled(false);
    animator.setBool("TollPlazaGate0", true);
    run(3.0);
    EXPECT_TRUE(animator.getBool("TollPlazaGate0"));
    EXPECT_NEAR(angle(), 0.0f, 0.01f);

    animator.setEnabled(true);
    // The value set while it was off is carried out now, without a second setBool.
    run(2.2);
    EXPECT_NEAR(angle(), 90.0f, 0.05f);
}

TEST_F(AnimatorTest, HeldGameTimeHoldsTheMotion) {
    animator.setBool("TollPlazaGate0", true);
    engine.time().timeScale = 0;
    run(3.0);
    // Three unscaled seconds would have finished the two-second swing.
    EXPECT_EQ(animator.progress("TollPlazaGate0"), 0.0f);
}

TEST_F(AnimatorTest, ANameItDoesNotHaveIsLoggedOnceAndIgnored) {
    animator.setBool("TollPlazaGate9", true);
    animator.setBool("TollPlazaGate9", false);
    EXPECT_FALSE(animator.getBool("TollPlazaGate9"));
    animator.setBool("tollplazagate0", true);  // names are exact, case included
    EXPECT_FALSE(animator.getBool("TollPlazaGate0"));

    // One report for each unknown name, although this one was set twice and read once.
    EXPECT_EQ(log.matching("\"TollPlazaGate9\"").size(), 1u);
    EXPECT_EQ(log.matching("\"tollplazagate0\"").size(), 1u);
}

using mediatest::MediaTest;

TEST_F(MediaTest, AnAnimatorWithoutPosesJustHoldsItsBooleans) {
    auto& panel = make("BlackPnl");
    panel.setLocalPosition({1, 2, 3});
    auto& fade = panel.addComponent<engine::Animator>();
    fade.parameters = {"BlackPnl"};
    fade.setBool("BlackPnl", true);
    run(1.0);
    EXPECT_TRUE(fade.getBool("BlackPnl"));
    EXPECT_EQ(panel.localPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MediaTest, ATargetPathMovesThatPartAndLeavesTheAnimatorsObjectAlone) {
    auto& trailer = make("Trailer");
    trailer.setLocalPosition({10, 0, 0});
    auto& door = make("Door", &make("Body", &trailer));
    auto& animator = trailer.addComponent<engine::Animator>();
    animator.parameters = {"TrailerSupportUp", "Lbl8TrailerDor"};
    // The path goes down by child names from the animator's object: Trailer, Body, Door.
    animator.targets = {"", "Body/Door"};
    animator.falsePositions = {{10, 0, 0}, {0, 0, 0}};
    animator.truePositions = {{10, 0, 0}, {0, 2, 0}};
    animator.durations = {1, 0.5f};
    animator.setBool("Lbl8TrailerDor", true);
    run(0.6);
    EXPECT_EQ(door.localPosition(), Vec3(0, 2, 0));
    EXPECT_EQ(trailer.localPosition(), Vec3(10, 0, 0));
}

TEST_F(MediaTest, ListsOfTheWrongLengthAreReportedOnceAndMoveNothingUntilMended) {
    auto& gate = make("Gate");
    auto& animator = gate.addComponent<engine::Animator>();
    animator.parameters = {"RightGateOpnClos", "LeftGateOpnClos"};
    animator.falsePositions = {{0, 0, 0}, {0, 0, 0}};
    animator.truePositions = {{0, 1, 0}};  // one short
    EXPECT_NE(animator.listProblem(), std::nullopt);
    animator.setBool("RightGateOpnClos", true);
    run(2.0);
    EXPECT_TRUE(animator.getBool("RightGateOpnClos"));
    EXPECT_EQ(gate.localPosition(), Vec3(0, 0, 0));
    const auto reports = log.matching("truePositions holds 1 entries for 2");
    EXPECT_EQ(reports.size(), 1u);

    // Both lists hold two entries again. The boolean set earlier still stands, so the gate moves
    // without being set anew.
    animator.truePositions.push_back({0, 1, 0});
    run(2.0);
    EXPECT_EQ(gate.localPosition(), Vec3(0, 1, 0));
}

TEST_F(MediaTest, TheClipPlaysFromItsStartEachTimeTheAnimatorIsSwitchedOn) {
    auto& ship = make("Ship");
    auto& animator = ship.addComponent<engine::Animator>();
    animator.setEnabled(false);  // the ship waits off-shore until its animator is enabled
    // Three keys spread evenly over ten seconds fall at 0, 5 and 10 seconds, so z is about 50
    // after five.
    animator.playPositions = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    animator.playSeconds = 10;
    run(1.0);
    EXPECT_EQ(ship.localPosition(), Vec3(0, 0, 0));

    animator.setEnabled(true);
    run(5.0);
    EXPECT_NEAR(ship.localPosition().z, 50.0f, 0.5f);
    run(6.0);
    EXPECT_EQ(ship.localPosition(), Vec3(0, 0, 100));  // the last key holds

    ship.setLocalPosition({0, 0, 100});
    animator.setEnabled(false);
    animator.setEnabled(true);
    run(0.02);
    // One frame of the clip covers 0.2 along z, so a value below 1 means it began again at the
    // first key and did not stay at 100.
    EXPECT_LT(ship.localPosition().z, 1.0f);
}

TEST(AnimatorRegistration, SceneFilesReachTheMotionListsByName) {
    const engine::TypeInfo* type = engine::TypeRegistry::global().find("Animator");
    ASSERT_NE(type, nullptr);
    const std::pair<const char*, engine::FieldKind> fields[] = {
        {"parameters", engine::FieldKind::StringList},
        {"targets", engine::FieldKind::StringList},
        {"falsePositions", engine::FieldKind::Vec3List},
        {"truePositions", engine::FieldKind::Vec3List},
        {"falseRotations", engine::FieldKind::Vec3List},
        {"trueRotations", engine::FieldKind::Vec3List},
        {"durations", engine::FieldKind::FloatList},
        {"playPositions", engine::FieldKind::Vec3List},
        {"playRotations", engine::FieldKind::Vec3List},
        {"playSeconds", engine::FieldKind::Float},
        {"playLoop", engine::FieldKind::Bool}};
    for (const auto& [name, kind] : fields) {
        const engine::FieldInfo* field = type->field(name);
        // Fatal, because the next check reads through the pointer.
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->kind, kind) << name;
    }
}

}  // namespace
