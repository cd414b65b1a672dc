/*
 * Checks that a slider keeps its value in range and tells the menu what a hand does to it.
 * Dragging, pressing and releasing reach the menu by operation name, while setValue changes the
 * value silently. The fixture gives each of the three events its own operation, so the recorded
 * calls show which event fired and in what order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/slider.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using Calls = std::vector<std::string>;

// The main menu's volume slider, wired as its scene wires it.
class SliderTest : public uitest::UiTest {
protected:
    SliderTest() : slider(scene->createObject("MySlider").addComponent<engine::Slider>()) {
        slider.target = menuObject;
        slider.component = "TestMenu";
        slider.onValueChanged = "Slider";
        slider.onHandlePressed = "SliderBtonBig";
        slider.onHandleReleased = "SliderBtonSmall";
    }
    engine::Slider& slider;
};

TEST_F(SliderTest, ADragSetsTheValueWithinRangeAndCallsValueChangedOnlyWhenItChanged) {
    // The rows share one slider, so each starts from the value the row before left. Dragging to
    // 2.0 after 1.5 calls nothing because both clamp to 1.0. The 0.5 row moves the value off zero,
    // so that NaN, held as 0.0, counts as a change.
    const struct {
        float dragged;
        float value;
        bool called;
    } cases[] = {{0.25f, 0.25f, true},
                 {0.25f, 0.25f, false},
                 {1.5f, 1.0f, true},
                 {2.0f, 1.0f, false},
                 {-1.0f, 0.0f, true},
                 {0.5f, 0.5f, true},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f, true}};
    for (const auto& c : cases) {
        menu->calls.clear();
        EXPECT_TRUE(slider.drag(c.dragged));
        EXPECT_EQ(slider.value, c.value) << "dragged to " << c.dragged;
        EXPECT_EQ(menu->calls, c.called ? Calls{"Slider"} : Calls{}) << "dragged to " << c.dragged;
    }
}

TEST_F(SliderTest, AScriptSettingTheValueCallsNothing) {
    slider.setValue(0.75f);
    slider.setValue(7.0f);
    EXPECT_EQ(slider.value, 1.0f);
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(SliderTest, PressingAndReleasingTheHandleCallTheirOperations) {
    slider.pressHandle();
    slider.drag(0.4f);
    slider.releaseHandle();
    EXPECT_EQ(menu->calls, (Calls{"SliderBtonBig", "Slider", "SliderBtonSmall"}));
}

TEST_F(SliderTest, AHiddenOrNonInteractableSliderIgnoresTheHand) {
    slider.interactable = false;
    EXPECT_FALSE(slider.drag(0.5f));
    EXPECT_FALSE(slider.pressHandle());
    slider.interactable = true;
    // Interactable again first, so that being hidden is the one reason left to refuse.
    slider.object().hide();
    EXPECT_FALSE(slider.drag(0.5f));
    EXPECT_FALSE(slider.releaseHandle());
    EXPECT_EQ(slider.value, 0.0f);
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(SliderTest, ARangeGivenTheWrongWayRoundStillHoldsTheValue) {
    // The limits are taken in either order: with 10 and 2 the value is held between 2 and 10.
    slider.minValue = 10;
    slider.maxValue = 2;
    EXPECT_EQ(slider.clamped(20), 10.0f);
    EXPECT_EQ(slider.clamped(0), 2.0f);
    EXPECT_EQ(slider.clamped(5), 5.0f);
}

TEST_F(SliderTest, AMiswiredEventIsFoundBeforeTheDrag) {
    slider.onHandlePressed = "SliderBig";
    // The bad name is reported without the handle being pressed; "SliderBig" is not among the
    // operations the menu registers.
    ASSERT_TRUE(slider.wiringProblem().has_value());
    EXPECT_NE(slider.wiringProblem()->find("'SliderBig'"), std::string::npos);
}

}  // namespace
