// World and local poses through a hierarchy.

#include <gtest/gtest.h>

#include <functional>

#include "fixtures.hpp"

using namespace coretest;

namespace {

// Poses pass through floating-point rotations, so each axis is compared within 1e-4 and not for
// equality.
void expectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(TransformTest, ChildPoseFollowsParentRotationAndScale) {
    SceneFixture f;
    auto& s = f.open("T", [](engine::Scene&) {});
    auto& parent = s.createObject("parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(engine::Quat::euler({0, 90, 0}));
    parent.setLocalScale({2, 2, 2});
    auto& child = s.createObject("child", &parent);
    // The parent's scale of 2 makes this (0, 0, 2), its turn makes that (2, 0, 0), and its
    // position adds 10 to x, which gives 12.
    child.setLocalPosition({0, 0, 1});
    // Turning 90 degrees about Y takes forward (+Z) to right (+X).
    expectNear(child.position(), {12, 0, 0});
    // setPosition takes a world position, and the local one is worked out from it. The offset from
    // the parent is (0, 4, 0); a turn about Y leaves it alone and the scale of 2 halves it.
    child.setPosition({10, 4, 0});
    expectNear(child.localPosition(), {0, 2, 0});
}

// Each object keeps its world pose once read; every change above it must still show.
TEST(TransformTest, AWorldPoseReadOnceFollowsEveryChangeAboveIt) {
    SceneFixture f;
    auto& s = f.open("T", [](engine::Scene&) {});
    auto& top = s.createObject("top");
    auto& middle = s.createObject("middle", &top);
    auto& leaf = s.createObject("leaf", &middle);
    auto& elsewhere = s.createObject("elsewhere");
    elsewhere.setLocalPosition({0, 100, 0});
    leaf.setLocalPosition({0, 0, 1});
    struct Case {
        const char* change;
        std::function<void()> apply;
        engine::Vec3 leafAt;
    };
    // The changes pile up on the same objects, so their order matters. The leaf is 1 from the
    // top's origin until the middle grows to 3, which moves it from x = 11 to x = 13. Passing
    // false to setParent keeps the middle's local pose: the top's turn no longer applies, and the
    // leaf ends 3 along Z from (0, 100, 0).
    const Case cases[] = {
        {"the top moves",
         [&] {
             top.setLocalPosition({10, 0, 0});
         },
         {10, 0, 1}},
        {"the top turns",
         [&] {
             top.setLocalRotation(engine::Quat::euler({0, 90, 0}));
         },
         {11, 0, 0}},
        {"the middle grows",
         [&] {
             middle.setLocalScale({3, 3, 3});
         },
         {13, 0, 0}},
        {"the middle goes elsewhere", [&] { middle.setParent(&elsewhere, false); }, {0, 100, 3}},
        {"the leaf itself moves in the world",
         [&] {
             leaf.setPosition({1, 2, 3});
         },
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        (void)leaf.position();  // read, so that the leaf and its parents keep their poses
        c.apply();
        SCOPED_TRACE(c.change);
        expectNear(leaf.position(), c.leafAt);
    }
}

TEST(TransformTest, ReparentingKeepsTheWorldPose) {
    SceneFixture f;
    auto& s = f.open("T", [](engine::Scene&) {});
    auto& a = s.createObject("a");
    a.setLocalPosition({1, 2, 3});
    a.setLocalRotation(engine::Quat::euler({0, 45, 0}));
    auto& b = s.createObject("b");
    b.setLocalPosition({-5, 0, 7});
    b.setLocalRotation(engine::Quat::euler({10, -30, 5}));
    const engine::Vec3 before = a.position();
    const engine::Quat rotBefore = a.rotation();
    // Without the second argument the world pose is kept, so the local pose has to be recomputed
    // against b, which is both moved and turned about all three axes.
    a.setParent(&b);
    expectNear(a.position(), before);
    // The angle is compared because a quaternion and its negation stand for the same rotation, so
    // their components may differ.
    EXPECT_LT(engine::angleBetween(a.rotation(), rotBefore), 0.01f);
    a.setParent(nullptr);
    expectNear(a.position(), before);
    // An object that loses its parent goes to the end of the roots: a was created before b, yet
    // now comes last.
    EXPECT_EQ(s.roots().back(), &a);
}

TEST(TransformTest, HidingAParentDeactivatesTheChildrenInTheHierarchyOnly) {
    SceneFixture f;
    auto& s = f.open("T", [](engine::Scene&) {});
    auto& parent = s.createObject("p");
    auto& child = s.createObject("c", &parent);
    parent.hide();
    // Hiding the parent leaves the child's own flag alone, which is why showing the parent again
    // is enough to bring the child back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.show();
    EXPECT_TRUE(child.activeInHierarchy());
}

}  // namespace
