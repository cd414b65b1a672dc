// The HUD over the gameplay scene's own UI, in the 1280x720 reference layout: while the player
// drives, or works a machine, no part of the HUD that may show then stands on a panel, label
// or control the game shows then, so the HUD never has to give way to them; and the table of
// what each part gives way to holds only what shows away from the driving (the engine button,
// the forklift's slider, the closing texts, the panels over everything).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/io/scene_loader.hpp"
#include "game/hud/hud_layout.hpp"

namespace fs = std::filesystem;

namespace {

class HudLayout : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = engine::loadSceneFileOrThrow(
            engine_, fs::path(TC_SOURCE_DIR) / "content" / "scenes" / "GamePlay.json", "GamePlay");
        canvas_ = scene_->findPath("Canvas");
        hud_ = scene_->findPath("Hud");
        ASSERT_TRUE(canvas_ && hud_);
        // Only what a moment of the level shows counts: every panel starts hidden.
        for (engine::SceneObject* o : canvas_->children()) o->hide();
    }

    engine::SceneObject& at(const std::string& path) {
        engine::SceneObject* o = scene_->findPath(path);
        if (!o) throw std::runtime_error(path + " is not in the scene");
        return *o;
    }
    // Shows the object and every object inside it, as far as any moment could show them.
    static void showAll(engine::SceneObject& o) {
        o.show();
        for (engine::SceneObject* child : o.children()) showAll(*child);
    }
    // The game's own UI on a part's place, by path.
    std::vector<std::string> inTheWayOf(const std::string& part) {
        std::vector<std::string> paths;
        const auto place = game::hud::referencePlace(at("Hud/" + part));
        for (const engine::SceneObject* o : game::hud::uiOn(*canvas_, place, *hud_))
            paths.push_back(o->path());
        return paths;
    }
    // The HUD's parts among `names` that would have to give way to what shows now.
    std::vector<std::string> covered(const std::vector<std::string>& names) {
        std::vector<std::string> found;
        for (const std::string& name : names) {
            const auto place = game::hud::referencePlace(at("Hud/" + name));
            if (game::hud::anyPaintsNow(game::hud::uiOn(*canvas_, place, *hud_)))
                found.push_back(name);
        }
        return found;
    }

    engine::Engine engine_;
    std::unique_ptr<engine::Scene> scene_;
    engine::SceneObject* canvas_ = nullptr;
    engine::SceneObject* hud_ = nullptr;
};

const std::vector<std::string> kEveryPart = {"Speed", "Cash", "Objective", "Guide", "Map"};

TEST_F(HudLayout, WhileDrivingEveryPartStandsClearOfTheControlsAndTheLevelsMessages) {
    // Every scheme's buttons and both music buttons at once, the toll's panel and messages.
    for (const char* shown : {"Canvas/VehicleCanvasUI", "Canvas/payTaxPnl", "Canvas/Text",
                              "Canvas/WorngSideText", "Canvas/FastForwrdLvl6"})
        showAll(at(shown));
    EXPECT_EQ(covered(kEveryPart), std::vector<std::string>{});
}

TEST_F(HudLayout, AtTheMachinesTheObjectiveAndTheCashStandClearOfTheirControls) {
    for (const char* machine : {"Canvas/SliderLvl4", "Canvas/Lvl5Butons", "Canvas/Slider"}) {
        SCOPED_TRACE(machine);
        showAll(at(machine));
        EXPECT_EQ(covered({"Objective", "Cash"}), std::vector<std::string>{});
        at(machine).hide();
    }
}

// The table of the game's own UI on each part's place: none of it shows while driving.
TEST_F(HudLayout, EachPartGivesWayOnlyToWhatShowsAwayFromTheDriving) {
    const std::vector<std::string> overEverything = {"Canvas/Loading", "Canvas/Adsloading",
                                                     "Canvas/BlackPnl"};
    const auto with = [&](std::vector<std::string> own) {
        own.insert(own.end(), overEverything.begin(), overEverything.end());
        return own;
    };
    EXPECT_EQ(inTheWayOf("Speed"), with({"Canvas/EngineButton"}));
    EXPECT_EQ(inTheWayOf("Cash"), with({}));
    EXPECT_EQ(inTheWayOf("Objective"), with({"Canvas/CongratsText", "Canvas/FailImage",
                                             "Canvas/ForkliftText", "Canvas/ForkliftTextLvl6"}));
    EXPECT_EQ(inTheWayOf("Guide"), with({}));
    EXPECT_EQ(inTheWayOf("Map"), with({"Canvas/Slider", "Canvas/Slider/ForkSlider"}));
}

}  // namespace
