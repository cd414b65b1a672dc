// What a frame shows of a scene, gathered without a GPU: shapes grouped by solid and pattern
// (one draw call each, however many objects), only what is shown, and the camera that ranks
// first.

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/media/camera.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/shape.hpp"
#include "engine/vehicle/vehicle_camera.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "render/scene_view.hpp"

namespace {

// Holds an engine with an empty active scene and a view to gather it into. Tests add shapes and
// cameras through the helpers, call gather, then look at the groups, casters or camera it leaves
// behind.
class Gathered : public ::testing::Test {
protected:
    Gathered() {
        engine.scenes().registerScene("S", [](engine::Engine& e, const std::string& n) {
            return std::make_unique<engine::Scene>(e, n);
        });
        // Makes the scene active at once, which scene() relies on when it dereferences
        // activeScene().
        engine.scenes().loadNow("S");
    }
    engine::Scene& scene() { return *engine.activeScene(); }
    // Adds an object with one Shape and returns the component, so a test can go on to set its size
    // or reach its object. Without a parent the object stands at the top of the scene.
    engine::Shape& shape(const std::string& name, const char* kind, const char* pattern = "none",
                         engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = scene().createObject(name, parent);
        auto& s = o.addComponent<engine::Shape>();
        s.kind = kind;
        s.pattern = pattern;
        return s;
    }
    engine::Camera& camera(const std::string& name, float depth, engine::Vec3 at) {
        engine::SceneObject& o = scene().createObject(name);
        o.setPosition(at);
        auto& c = o.addComponent<engine::Camera>();
        c.depth = depth;
        return c;
    }
    // Declared before the view, so the view is destroyed first, while the engine and its scene
    // still exist.
    engine::Engine engine;
    render::SceneView view;
};

TEST_F(Gathered, ShapesOfOneSolidAndPatternShareAGroup) {
    for (int i = 0; i < 50; ++i) shape("Box" + std::to_string(i), "box");
    shape("Road", "plane", "road");
    shape("Wheel", "cylinder");
    // Three ways of not being shown follow: the object itself hidden, the component switched off,
    // and a parent hidden. Each uses a solid that appears nowhere else, so one that slipped
    // through would add a group.
    engine::Shape& hidden = shape("Hidden", "sphere");
    hidden.object().hide();
    shape("Off", "cone").setEnabled(false);
    engine::SceneObject& parent = scene().createObject("Parent");
    shape("UnderHidden", "ramp", "none", &parent);
    parent.hide();
    view.gather(&scene(), 16.0f / 9);
    ASSERT_EQ(view.groups().size(), 3u) << "box, plane with road, cylinder";
    // 50 boxes, 1 road and 1 wheel.
    EXPECT_EQ(view.instanceCount(), 52u);
    for (const render::DrawGroup* g : view.groups()) {
        const std::size_t expected = g->solid == render::Solid::Box ? 50u : 1u;
        EXPECT_EQ(g->instances.size(), expected);
    }
}

TEST_F(Gathered, AShapeIsPlacedAtItsObjectStretchedToItsSize) {
    engine::Shape& s = shape("Block", "box");
    s.size = {2, 4, 6};
    s.center = {0, 2, 0};
    s.object().setPosition({10, 0, 20});
    view.gather(&scene(), 1);
    const render::Instance& i = view.groups().at(0)->instances.at(0);
    // The middle of a unit box's top face. Its 0.5 is stretched by 4 to 2, the centre adds 2 and
    // the object's y adds 0, which gives 4.
    const glm::vec4 top = i.model * glm::vec4(0, 0.5f, 0, 1);
    EXPECT_FLOAT_EQ(top.x, 10);
    EXPECT_FLOAT_EQ(top.y, 4) << "centre 2 up, half of 4 above it";
    EXPECT_FLOAT_EQ(top.z, 20);
}

TEST_F(Gathered, TheMaterialsOwnTextureOffsetScrollsThePattern) {
    engine::Shape& water = shape("Water", "plane", "water");
    auto& renderer = water.object().addComponent<engine::Renderer>();
    renderer.setMainTextureOffset({0.25f, 0.5f});
    engine::Shape& still = shape("Pond", "plane", "water");
    // This shape has a Renderer too, but its offset is never set, so having the component must not
    // be enough to move the pattern.
    still.object().addComponent<engine::Renderer>();
    view.gather(&scene(), 1);
    const auto& instances = view.groups().at(0)->instances;
    // Both share one group although their offsets differ: the offset belongs to the instance and
    // does not split the draw call.
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[0].offset, glm::vec4(0.25f, 0.5f, 0, 0));
    EXPECT_EQ(instances[1].offset, glm::vec4(0)) << "a shared material stays where it was";
}

TEST_F(Gathered, WhatStandsUpFromTheGroundCastsAShadowAndTheGroundDoesNot) {
    engine::Shape& ground = shape("Ground", "box");
    ground.size = {100, 1, 100};
    // Half a unit down with a height of 1 puts the top face at y = 0 and the bottom at -1, so
    // nothing rises above the ground.
    ground.center = {0, -0.5f, 0};
    shape("Road", "plane", "road").object().setPosition({0, 0.02f, 0});
    engine::Shape& house = shape("House", "box");
    house.size = {6, 8, 6};
    // A centre of 4 and a height of 8 make the house stand from y = 0 to 8.
    house.center = {0, 4, 0};
    view.gather(&scene(), 1);
    // Ground and house are both plain boxes and share a drawing group, so the casters have to be
    // chosen per instance, not by taking whole groups.
    ASSERT_EQ(view.casters().size(), 1u);
    EXPECT_EQ(view.casters()[0]->instances.size(), 1u) << "the house alone";
}

TEST_F(Gathered, TheShownCameraOfTheHighestDepthIsTheView) {
    camera("Follow", 0, {0, 3, -8});
    // Created between the other two, so neither the first nor the last camera made would pass for
    // the right answer.
    engine::Camera& closing = camera("Closing", 1, {50, 6, 50});
    camera("Script", -1, {-50, 0, 0});
    view.gather(&scene(), 1);
    EXPECT_EQ(view.camera().position, glm::vec3(50, 6, 50));
    closing.object().hide();
    // The view holds what the last gather found, so hiding the camera shows only after gathering
    // again. Depth 0 then wins over -1.
    view.gather(&scene(), 1);
    EXPECT_EQ(view.camera().position, glm::vec3(0, 3, -8));
    EXPECT_TRUE(view.camera().fromScene);
}

TEST_F(Gathered, AFollowingCameraThatFollowsNothingStepsAside) {
    // By depth alone this camera would win, 0 against -1; it gives way only because its
    // VehicleCamera has no vehicle yet.
    engine::Camera& follow = camera("VehicleCam", 0, {0, 3, -8});
    auto& following = follow.object().addComponent<engine::VehicleCamera>();
    camera("MyCam", -1, {12, 6, 20});  // the scripts' own view camera
    view.gather(&scene(), 1);
    EXPECT_EQ(view.camera().position, glm::vec3(12, 6, 20)) << "following nothing";
    engine::SceneObject& truck = scene().createObject("Truck");
    // Setting the followed vehicle is the only change to the cameras between the two gathers, so
    // it alone accounts for the switch back.
    following.followedVehicle = &truck.addComponent<engine::VehicleController>();
    view.gather(&scene(), 1);
    EXPECT_EQ(view.camera().position, glm::vec3(0, 3, -8)) << "following the truck";
}

}  // namespace
