// The menus' scene data is checked when the scene loads: a price no player could pay, lists
// too short for the garage's buttons, or a level button without its lock overlay make the file
// invalid and say where. And the garage shows the trucks the levels give.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/ui/shape.hpp"

namespace {

std::string sceneFile(const std::string& scene) {
    std::ifstream in(std::string(TC_SOURCE_DIR) + "/content/scenes/" + scene + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The problems of the scene's file with `from` replaced by `to`.
std::string problemsWith(const std::string& scene, const std::string& from, const std::string& to) {
    std::string text = sceneFile(scene);
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "the " + scene + " file has no '" + from + "'";
    text.replace(at, from.size(), to);
    engine::Engine engine;
    return engine::describe(engine::loadScene(engine, text, scene, scene + ".json").problems);
}

std::string problemsWith(const std::string& from, const std::string& to) {
    return problemsWith("GARAGE", from, to);
}

TEST(GarageScene, RefusesPricesNoPlayerCanPayAndListsTooShortForItsButtons) {
    const std::string prices = R"("VehiclePrice": [0, 500, 1000, 1500])";
    const std::string trucks = R"("Vehicle": [ { "each": "Turntable/Vehicles/Truck{0..3}" } ])";
    const std::string panels = R"("Panel": ["Canvas/NotEnoughCashPanel", "Canvas/BoughtPanel"])";
    struct Case {
        std::string from, to, problem;
    };
    const Case cases[] = {
        {prices, R"("VehiclePrice": [0, -1, 1000, 1500])",
         "VehicleSelectionN.VehiclePrice: entry 1 is -1; a price is 0 to 1000000"},
        {prices, R"("VehiclePrice": [0, 500, 1000001, 1500])",
         "VehicleSelectionN.VehiclePrice: entry 2 is 1000001; a price is 0 to 1000000"},
        {trucks, R"("Vehicle": [ { "each": "Turntable/Vehicles/Truck{0..1}" } ])",
         "VehicleSelectionN.Vehicle: holds 2 entries; it needs at least 3"},
        {panels, R"("Panel": ["Canvas/BoughtPanel"])",
         "VehicleSelectionN.Panel: holds 1 entry; it needs at least 2"},
        {prices, R"("VehiclePrice": [0, 500, 1000])",
         "VehicleSelectionN.VehiclePrice: has 3 entries but Vehicle has 4 entries: one per truck"},
    };
    for (const Case& c : cases)
        EXPECT_NE(problemsWith(c.from, c.to).find(c.problem), std::string::npos)
            << c.to << "\n"
            << problemsWith(c.from, c.to);
    EXPECT_EQ(problemsWith(prices, prices), "");
}

TEST(LevelListScene, RefusesALockableButtonWithoutItsOverlay) {
    const std::string locks =
        R"("Lockbtn": [ { "each": "Canvas/LevelsPanel/Level{2..10}/Lock" } ])";
    const std::string problems =
        problemsWith("LevelSelection", locks,
                     R"("Lockbtn": [ { "each": "Canvas/LevelsPanel/Level{2..9}/Lock" } ])");
    EXPECT_NE(problems.find("LevelSelection.Lockbtn: has 8 lock overlays for 9 lockable buttons"),
              std::string::npos)
        << problems;
    EXPECT_EQ(problemsWith("LevelSelection", locks, locks), "");
}

std::string words(engine::Vec3 v) {
    std::ostringstream out;
    out << '(' << v.x << ' ' << v.y << ' ' << v.z << ')';
    return out.str();
}

// Every shape of a truck and of the parts under it, where it sits in the truck's own frame,
// one line each: what a player sees of it.
void describeShapes(const engine::SceneObject& o, engine::Vec3 offset, std::string& out) {
    for (const auto& c : o.components())
        if (const auto* shape = dynamic_cast<const engine::Shape*>(c.get()))
            out += shape->kind + ' ' + words(shape->size) + " at " + words(offset + shape->center) +
                   " turned " + words(shape->rotation) + ' ' + words(shape->color) + ' ' +
                   shape->pattern + ' ' + words(shape->patternColor) + '\n';
    for (const engine::SceneObject* child : o.children())
        describeShapes(*child, offset + child->localPosition(), out);
}

std::string looksOf(const engine::Scene& scene, const std::string& path) {
    const engine::SceneObject* truck = scene.findPath(path);
    if (!truck) return "no " + path;
    std::string out;
    describeShapes(*truck, {}, out);
    return out;
}

std::unique_ptr<engine::Scene> contentScene(engine::Engine& engine, const std::string& name) {
    auto loaded = engine::loadScene(engine, sceneFile(name), name, name + ".json");
    EXPECT_TRUE(loaded.scene) << engine::describe(loaded.problems);
    return std::move(loaded.scene);
}

// The truck a player picks in the garage is the truck the level gives them: each gameplay truck
// has the colours and the shape of the garage's truck of the same index, and no two are alike.
TEST(GarageScene, EachTruckLooksAsTheLevelDrivesIt) {
    engine::Engine engine;
    const auto garage = contentScene(engine, "GARAGE");
    const auto gameplay = contentScene(engine, "GamePlay");
    ASSERT_TRUE(garage && gameplay);
    std::set<std::string> looks;
    for (int i = 0; i < 4; ++i) {
        const std::string shown = looksOf(*garage, "Turntable/Vehicles/Truck" + std::to_string(i));
        EXPECT_EQ(shown, looksOf(*gameplay, "Trucks/Truck" + std::to_string(i))) << "truck " << i;
        looks.insert(shown);
    }
    EXPECT_EQ(looks.size(), 4u) << "two trucks look alike";
}

}  // namespace
