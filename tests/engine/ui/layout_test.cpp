// Where a UI object stands in windows of other sizes than the reference layout.

#include <gtest/gtest.h>

#include "engine/ui/ui_layout.hpp"

namespace {

struct Placement {
    const char* anchor;
    std::vector<float> position, size;
    engine::ScreenRect parent;
    float scale;
    // In window coordinates, so the parent's own origin counts: the "right" row gives x = 100 +
    // 400 - 100 = 400.
    engine::ScreenRect expected;
};

TEST(UiLayout, PlacesByAnchorPositionAndScale) {
    const engine::ScreenRect window{0, 0, 1280, 720};
    const engine::ScreenRect half{0, 0, 640, 360};
    // Negative positions move in from the right and bottom edges: 1280 - 100 - 10 = 1170. The
    // scale applies to size and position alike: at 0.5 the "top" row is 50 wide, stands at (640 -
    // 50) / 2 = 295, and its 10 down becomes 5. "fill" takes the position as a margin on both
    // sides and ignores the size: 640 - 2 * 10 = 620. A margin of 400 would leave -160, so the
    // width is held at 0.
    const Placement cases[] = {
        {"top-left", {10, 20}, {100, 50}, window, 1, {10, 20, 100, 50}},
        {"bottom-right", {-10, -20}, {100, 50}, window, 1, {1170, 650, 100, 50}},
        {"center", {0, 0}, {100, 50}, window, 1, {590, 335, 100, 50}},
        {"top", {0, 10}, {100, 50}, half, 0.5f, {295, 5, 50, 25}},
        {"right", {0, 0}, {100, 50}, {100, 100, 400, 200}, 1, {400, 175, 100, 50}},
        {"fill", {10, 10}, {1, 1}, half, 1, {10, 10, 620, 340}},
        {"fill", {400, 10}, {1, 1}, half, 1, {400, 10, 0, 340}},
    };
    for (const Placement& c : cases) {
        engine::UiLayout layout;
        layout.anchor = c.anchor;
        layout.position = c.position;
        layout.size = c.size;
        EXPECT_EQ(layout.place(c.parent, c.scale), c.expected) << c.anchor;
    }
}

TEST(UiLayout, ScalesByTheSmallerRatioOfTheWindow) {
    EXPECT_FLOAT_EQ(engine::UiLayout::scaleFor(1280, 720), 1);
    EXPECT_FLOAT_EQ(engine::UiLayout::scaleFor(2560, 720), 1);  // wide: no stretching
    // The width gives 640 / 1280 = 0.5 and the height 720 / 720 = 1; the smaller one wins.
    EXPECT_FLOAT_EQ(engine::UiLayout::scaleFor(640, 720), 0.5f);
    EXPECT_FLOAT_EQ(engine::UiLayout::scaleFor(0, 720), 0);
}

}  // namespace
