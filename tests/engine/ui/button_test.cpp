/*
 * Checks how a button turns a click into a call on a component, found through its target object,
 * component name and operation name. The fixture wires the button to the recording menu of UiTest;
 * the tests then change part of that setup, click, and read both the outcome of the click and the
 * list of recorded calls. A button that cannot be clicked returns false, while broken wiring
 * throws.
 */
#include <gtest/gtest.h>

#include "engine/core/error.hpp"
#include "engine/ui/button.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using Calls = std::vector<std::string>;

class ButtonTest : public uitest::UiTest {
public:  // the case table below reaches in
    ButtonTest()
        : panel(scene->createObject("LevelPanel")),
          button(scene->createObject("Level4", &panel).addComponent<engine::Button>()) {
        button.target = menuObject;
        // This is the name the component is registered under, not its class name, Menu.
        button.component = "TestMenu";
        button.operation = "LevelSelect";
        button.argument = 3;
    }
    engine::SceneObject& panel;
    engine::Button& button;
};

TEST_F(ButtonTest, AClickCallsTheWiredOperationWithItsArgument) {
    EXPECT_TRUE(button.click());
    button.operation = "Pause";  // an operation without an argument ignores it
    EXPECT_TRUE(button.click());
    EXPECT_EQ(menu->calls, (Calls{"LevelSelect 3", "Pause"}));
}

TEST_F(ButtonTest, AClickOnANonInteractableHiddenOrSwitchedOffButtonDoesNothing) {
    // The changes are lambdas without captures, stored as plain function pointers, so they get the
    // fixture as an argument.
    struct Case {
        const char* what;
        void (*make)(ButtonTest&);
        void (*undo)(ButtonTest&);
    };
    const Case cases[] = {
        {"not interactable", [](ButtonTest& t) { t.button.interactable = false; },
         [](ButtonTest& t) { t.button.interactable = true; }},
        {"its panel hidden", [](ButtonTest& t) { t.panel.hide(); },
         [](ButtonTest& t) { t.panel.show(); }},
        {"its own object hidden", [](ButtonTest& t) { t.button.object().hide(); },
         [](ButtonTest& t) { t.button.object().show(); }},
        {"switched off", [](ButtonTest& t) { t.button.setEnabled(false); },
         [](ButtonTest& t) { t.button.setEnabled(true); }},
    };
    for (const Case& c : cases) {
        c.make(*this);
        EXPECT_FALSE(button.clickable()) << c.what;
        EXPECT_FALSE(button.click()) << c.what;
        EXPECT_TRUE(menu->calls.empty()) << c.what;
        // Without the undo a later row would be refused for an earlier row's reason.
        c.undo(*this);
    }
    EXPECT_TRUE(button.click());  // and each one undone, it works again
    EXPECT_EQ(menu->calls.size(), 1u);
}

TEST_F(ButtonTest, BrokenWiringIsAClearErrorNamingTheButtonAndWhatIsMissing) {
    // The first row names a component that is there but an operation it did not register; the
    // second names a component that the Manager object does not carry.
    const struct {
        const char* component;
        const char* operation;
        const char* said;
    } cases[] = {{"TestMenu", "Resume", "TestMenu has no operation named 'Resume'"},
                 {"GameManager", "Pause", "'Manager' carries no GameManager component"}};
    for (const auto& c : cases) {
        button.component = c.component;
        button.operation = c.operation;
        ASSERT_TRUE(button.wiringProblem().has_value());
        try {
            button.click();
            // Reached only when click() returned instead of throwing.
            ADD_FAILURE() << "no error for " << c.said;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find("LevelPanel/Level4"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
    }
    // A null target is an error here, where an operation is still named; an empty operation, as in
    // the next test, counts as no wiring at all.
    button.target = nullptr;
    EXPECT_THROW(button.click(), engine::Error);
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(ButtonTest, AButtonWiredToNothingTakesTheClickAndCallsNothing) {
    button.operation.clear();
    EXPECT_EQ(button.wiringProblem(), std::nullopt);
    EXPECT_TRUE(button.click());
    EXPECT_TRUE(menu->calls.empty());
}

}  // namespace
