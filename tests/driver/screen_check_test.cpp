// The screen check on small scenes made here: interactable UI objects that overlap or leave
// the reference screen are named, shown and switched-on ones only; a camera sees a point
// unless it lies outside the picture or too far off, or a building of the city stands between
// (a camera inside one included).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/screen_check.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/media/camera.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layout.hpp"
#include "game/level/camera_sight.hpp"

namespace {

class ScreenCheckTest : public ::testing::Test {
protected:
    ScreenCheckTest() {
        engine.scenes().registerScene("Menu", [](engine::Engine& e, const std::string& name) {
            return std::make_unique<engine::Scene>(e, name);
        });
        engine.scenes().loadNow("Menu");
        scene = engine.activeScene();
        canvas = &scene->createObject("Canvas");
    }

    engine::Button& button(const std::string& name, std::string anchor, float x, float y,
                           float w = 200, float h = 60) {
        engine::SceneObject& o = scene->createObject(name, canvas);
        auto& layout = o.addComponent<engine::UiLayout>();
        layout.anchor = std::move(anchor);
        layout.position = {x, y};
        layout.size = {w, h};
        return o.addComponent<engine::Button>();
    }

    std::string breach() { return driver::ScreenCheck().afterFrame(engine, 1).value_or(""); }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(ScreenCheckTest, NamesTheFirstTwoInteractableObjectsThatOverlap) {
    button("Left", "top-left", 20, 20);
    button("Right", "top-right", -20, 20);
    EXPECT_EQ(breach(), "");
    button("OverLeft", "top-left", 120, 40);
    const std::string found = breach();
    EXPECT_NE(found.find("scene Menu, level 1, game time"), std::string::npos) << found;
    EXPECT_NE(found.find("Canvas/Left (x 20, y 20, 200 by 60) overlaps Canvas/OverLeft"),
              std::string::npos)
        << found;
}

TEST_F(ScreenCheckTest, OnlyShownSwitchedOnInteractableObjectsCount) {
    button("Under", "center", 0, 0);
    button("Hidden", "center", 0, 0).object().hide();
    button("Locked", "center", 10, 0).interactable = false;
    button("Off", "center", 0, 10).setEnabled(false);
    button("Touching", "center", 200, 0);  // edge to edge with Under
    EXPECT_EQ(breach(), "");
}

TEST_F(ScreenCheckTest, NamesAnObjectThatReachesOffTheReferenceScreen) {
    button("Wide", "top-right", 30, 20);
    EXPECT_NE(breach().find("Canvas/Wide (x 1110, y 20, 200 by 60) lies off the 1280x720 screen"),
              std::string::npos)
        << breach();
}

class CameraSightTest : public ScreenCheckTest {
protected:
    CameraSightTest() {
        engine::SceneObject& city = scene->createObject("City");
        building = &scene->createObject("Block", &city);
        building->addComponent<engine::BoxCollider>().setSize({10, 20, 2});
        building->setPose({0, 0, 0}, {});
        eye = &scene->createObject("Eye");
        camera = &eye->addComponent<engine::Camera>();
    }

    std::string seeing(engine::Vec3 from, engine::Vec3 target) {
        eye->setPose(from, {});
        return game::sightProblem(*camera, target, game::CityBuildings(*scene), 16.0f / 9)
            .value_or("sees");
    }

    engine::SceneObject* building = nullptr;
    engine::SceneObject* eye = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraSightTest, ACameraSeesAPointInItsPictureWithNoBuildingBetween) {
    struct Case {
        const char* what;
        engine::Vec3 eye, target;
        const char* expected;  // a part of the answer
    };
    const std::vector<Case> cases = {
        {"clear, beside the block", {20, 2, -10}, {20, 1, 10}, "sees"},
        {"the block between", {0, 2, -10}, {0, 1, 10}, "City/Block stands between"},
        {"inside the block", {0, 2, 0.5f}, {0, 1, 10}, "City/Block stands between"},
        {"behind the camera", {20, 2, -10}, {20, 1, -20}, "outside the picture"},
        {"far off to the side", {20, 2, -10}, {80, 1, -5}, "outside the picture"},
        {"a speck down the road", {20, 2, -10}, {20, 1, 60}, "too far away"},
    };
    for (const Case& c : cases)
        EXPECT_NE(seeing(c.eye, c.target).find(c.expected), std::string::npos)
            << c.what << ": " << seeing(c.eye, c.target);
}

}  // namespace
