// The HUD over the gameplay scene's own UI, in the 1280x720 reference layout: while the player
// drives, or works a machine, no part of the HUD that may show then stands on a panel, label
// or control the game shows then, so the HUD never has to give way to them; and the parts
// that do give way (to the engine button, the forklift's slider, the closing texts) find
// those in the table of the game's places.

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
        hud_ = scene_->findPath("Canvas/Hud");
        ASSERT_TRUE(canvas_ && hud_);
        // Only what a moment of the level shows counts: every panel starts hidden.
        for (engine::SceneObject* o : canvas_->children())
            if (o != hud_) o->hide();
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
    // The HUD's parts among `names` that stand on a place of the game's shown UI.
    std::vector<std::string> covered(const std::vector<std::string>& names) {
        const auto places = game::hud::gameUiPlaces(*canvas_, *hud_);
        std::vector<std::string> found;
        for (const std::string& name : names)
            if (game::hud::overlapsAny(game::hud::referencePlace(at("Canvas/Hud/" + name)), places))
                found.push_back(name);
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

TEST_F(HudLayout, APartThatSharesAPlaceWithTheGamesUiFindsItThere) {
    struct Case {
        const char* shown;
        std::vector<std::string> covered;
    };
    const Case cases[] = {
        {"Canvas/EngineButton", {"Speed"}},     {"Canvas/Slider", {"Map"}},
        {"Canvas/CongratsText", {"Objective"}}, {"Canvas/ForkliftText", {"Objective"}},
        {"Canvas/BlackPnl", kEveryPart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        showAll(at(c.shown));
        EXPECT_EQ(covered(kEveryPart), c.covered);
        at(c.shown).hide();
    }
}

}  // namespace
