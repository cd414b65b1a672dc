// The screen check on small scenes made here: interactable UI objects that overlap or leave
// the reference screen are named, shown and switched-on ones only, also when the screen
// changes between two frames of one check; a camera sees a point unless it lies outside the
// picture or too far off, or a building of the city stands between (a camera inside one
// included), wherever in the city it stands.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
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

// Builds a small Menu scene with a Canvas, puts laid-out buttons under it and asks a ScreenCheck
// what is wrong with them. The tests change the scene directly and call the check by hand; no
// engine frame is run. A second fixture adds city buildings and a camera to the same scene and
// asks sightProblem about lines of sight. Scene, engine and check live for one test, so what the
// check remembers carries from call to call within it.
class ScreenCheckTest : public ::testing::Test {
protected:
    // The scene's factory has to be registered before loadNow can make it by name, and the load
    // must be done before activeScene is asked for the scene that owns the canvas.
    ScreenCheckTest() {
        engine.scenes().registerScene("Menu", [](engine::Engine& e, const std::string& name) {
            return std::make_unique<engine::Scene>(e, name);
        });
        engine.scenes().loadNow("Menu");
        scene = engine.activeScene();
        canvas = &scene->createObject("Canvas");
    }

    // The position is an offset from the anchor on a 1280x720 screen, with y growing downward. At
    // top-right a negative x moves inward: -20 with a width of 200 puts the left edge at 1280 - 20
    // - 200 = 1060. The button hangs under the canvas, hence the Canvas/ in reported names.
    engine::Button& button(const std::string& name, std::string anchor, float x, float y,
                           float w = 200, float h = 60) {
        engine::SceneObject& o = scene->createObject(name, canvas);
        auto& layout = o.addComponent<engine::UiLayout>();
        layout.anchor = std::move(anchor);
        layout.position = {x, y};
        layout.size = {w, h};
        return o.addComponent<engine::Button>();
    }

    // One check for the whole test, as the campaign keeps one: what it learnt from the frames
    // before must not hide what changed since.
    std::string breach() { return check.afterFrame(engine, 1).value_or(""); }

    engine::Engine engine;
    driver::ScreenCheck check;
    // Neither pointer owns anything: both point into the engine's active scene and hold only while
    // it stays loaded.
    engine::Scene* scene = nullptr;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(ScreenCheckTest, NamesTheFirstTwoInteractableObjectsThatOverlap) {
    button("Left", "top-left", 20, 20);
    button("Right", "top-right", -20, 20);
    EXPECT_EQ(breach(), "");
    // Covers x 120 to 320 and y 40 to 100, so it shares 100 by 40 with Left, which covers x 20 to
    // 220 and y 20 to 80.
    button("OverLeft", "top-left", 120, 40);
    const std::string found = breach();
    EXPECT_NE(found.find("scene Menu, level 1, game time"), std::string::npos) << found;
    EXPECT_NE(found.find("Canvas/Left (x 20, y 20, 200 by 60) overlaps Canvas/OverLeft"),
              std::string::npos)
        << found;
}

TEST_F(ScreenCheckTest, OnlyShownSwitchedOnInteractableObjectsCount) {
    // Hidden, Locked and Off all lie over this one, so counting any of them would give a breach.
    button("Under", "center", 0, 0);
    button("Hidden", "center", 0, 0).object().hide();
    button("Locked", "center", 10, 0).interactable = false;
    button("Off", "center", 0, 10).setEnabled(false);
    // Under ends at x 740, where this one begins: a shared edge has no width and is no overlap.
    button("Touching", "center", 200, 0);  // edge to edge with Under
    EXPECT_EQ(breach(), "");
}

TEST_F(ScreenCheckTest, NamesAnObjectThatReachesOffTheReferenceScreen) {
    // The left edge is at 1280 + 30 - 200 = 1110, so the right one is at 1310, 30 past the screen.
    button("Wide", "top-right", 30, 20);
    EXPECT_NE(breach().find("Canvas/Wide (x 1110, y 20, 200 by 60) lies off the 1280x720 screen"),
              std::string::npos)
        << breach();
}

TEST_F(ScreenCheckTest, CatchesWhatChangedSinceTheLastSoundFrame) {
    button("Left", "top-left", 20, 20);
    // The layout is kept by reference so that the changes below can move and resize it behind the
    // check's back.
    auto& right = button("Right", "top-right", -20, 20).object().get<engine::UiLayout>();
    // Locked and Off both lie over Left and over each other, so the table may let only one of them
    // count at a time.
    engine::Button& locked = button("Locked", "top-left", 40, 40);
    locked.interactable = false;
    engine::Button& off = button("Off", "top-left", 40, 40);
    off.setEnabled(false);
    engine::SceneObject& drawer = scene->createObject("Drawer", canvas);
    drawer.hide();
    // Tucked is never hidden itself; only its parent Drawer keeps it from being shown.
    engine::SceneObject& tucked = scene->createObject("Tucked", &drawer);
    tucked.addComponent<engine::UiLayout>().anchor = "top-left";
    tucked.addComponent<engine::Button>();
    // Set by the change that makes the button and used by the one after it, so those two must stay
    // in this order.
    engine::SceneObject* late = nullptr;
    struct Change {
        const char* what;
        std::function<void()> make, undo;
        const char* expected;  // a part of the breach
    };
    const std::vector<Change> changes = {
        {"a layout moved onto another",
         [&] {
             // 1280 - 1000 - 200 = 80, which lands on Left's x 20 to 220.
             right.position = {-1000, 40};
         },
         [&] {
             right.position = {-20, 20};
         },
         "Canvas/Left (x 20, y 20, 200 by 60) overlaps Canvas/Right (x 80, y 40"},
        {"a layout grown off the screen",
         [&] {
             // From y 20 a height of 800 reaches 820, below the screen's 720.
             right.size = {200, 800};
         },
         [&] {
             right.size = {200, 60};
         },
         "Canvas/Right (x 1060, y 20, 200 by 800) lies off the 1280x720 screen"},
        {"a button made on top of another",
         [&] { late = &button("Late", "top-left", 30, 30).object(); }, [&] { late->hide(); },
         "Canvas/Left (x 20, y 20, 200 by 60) overlaps Canvas/Late"},
        {"a hidden one shown again", [&] { late->show(); }, [&] { late->hide(); },
         "overlaps Canvas/Late"},
        {"a locked one unlocked", [&] { locked.interactable = true; },
         [&] { locked.interactable = false; }, "overlaps Canvas/Locked"},
        {"a switched-off one switched on", [&] { off.setEnabled(true); },
         [&] { off.setEnabled(false); }, "overlaps Canvas/Off"},
        {"one taken out of a hidden parent", [&] { tucked.setParent(canvas, false); },
         [&] { tucked.setParent(&drawer, false); }, "overlaps Canvas/Tucked"},
    };
    for (const Change& c : changes) {
        // The check sees a sound frame before each change, so a result remembered from that frame
        // would hide the breach. It also proves that the last undo worked.
        ASSERT_EQ(breach(), "") << "before " << c.what;
        c.make();
        const std::string found = breach();
        EXPECT_NE(found.find(c.expected), std::string::npos) << c.what << ": " << found;
        // Nothing changed between the two calls, yet the breach must come back word for word. The
        // text includes the game time, which stands still here because no engine frame runs.
        EXPECT_EQ(breach(), found) << c.what << ": a breach lasts while its cause does";
        c.undo();
    }
    EXPECT_EQ(breach(), "");
}

// Adds four box buildings under City and a camera to the scene. Each case moves the one camera and
// asks for a verdict, so the cases do not depend on each other.
class CameraSightTest : public ScreenCheckTest {
protected:
    CameraSightTest() {
        engine::SceneObject& city = scene->createObject("City");
        // In the city's order: the block, one behind it, one far off and a wall across many
        // blocks of the city.
        for (const auto& [name, where, size] :
             std::vector<std::tuple<const char*, engine::Vec3, engine::Vec3>>{
                 {"Block", {0, 0, 0}, {10, 20, 2}},
                 {"Behind", {0, 0, 6}, {10, 20, 2}},
                 {"Far", {200, 0, 300}, {10, 20, 2}},
                 {"Wall", {100, 0, 150}, {400, 20, 2}}}) {
            engine::SceneObject& b = scene->createObject(name, &city);
            // Sizes are full extents: Block is 2 deep around z 0, so an eye at z 0.5 is inside it,
            // and Wall, 400 wide around x 100, ends at x 300.
            b.addComponent<engine::BoxCollider>().setSize(size);
            b.setPose(where, {});
        }
        eye = &scene->createObject("Eye");
        camera = &eye->addComponent<engine::Camera>();
    }

    std::string seeing(engine::Vec3 from, engine::Vec3 target) {
        // With the default rotation the eye looks along +z, so a target with a smaller z than the
        // eye is behind it.
        eye->setPose(from, {});
        // The buildings are gathered from the scene anew for each question, and an empty answer,
        // meaning no problem, becomes "sees".
        return game::sightProblem(*camera, target, game::CityBuildings(*scene), 16.0f / 9)
            .value_or("sees");
    }

    engine::SceneObject* eye = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraSightTest, ACameraSeesAPointInItsPictureWithNoBuildingBetween) {
    struct Case {
        const char* what;
        engine::Vec3 eye, target;
        const char* expected;  // a part of the answer
    };
    // Most targets are about 20 m ahead, well within reach; the speck is 70 m ahead with nothing
    // between, so only distance can rule it out. The one to the side is 60 across and 5 ahead, far
    // outside the picture's angle.
    const std::vector<Case> cases = {
        {"clear, beside the block", {20, 2, -10}, {20, 1, 10}, "sees"},
        {"two between: the first of the city",
         {0, 2, -10},
         {0, 1, 10},
         "City/Block stands between"},
        {"only the one behind between", {0, 2, 3}, {0, 1, 10}, "City/Behind stands between"},
        {"inside the block", {0, 2, 0.5f}, {0, 1, 10}, "City/Block stands between"},
        {"the far block between", {200, 2, 290}, {200, 1, 310}, "City/Far stands between"},
        {"beside the far block", {220, 2, 290}, {220, 1, 310}, "sees"},
        {"a wall across the city", {250, 2, 140}, {250, 1, 160}, "City/Wall stands between"},
        {"beyond the city's end", {500, 2, 140}, {500, 1, 160}, "sees"},
        {"behind the camera", {20, 2, -10}, {20, 1, -20}, "outside the picture"},
        {"far off to the side", {20, 2, -10}, {80, 1, -5}, "outside the picture"},
        {"a speck down the road", {20, 2, -10}, {20, 1, 60}, "too far away"},
    };
    for (const Case& c : cases)
        EXPECT_NE(seeing(c.eye, c.target).find(c.expected), std::string::npos)
            << c.what << ": " << seeing(c.eye, c.target);
}

}  // namespace
