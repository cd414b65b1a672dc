// The water the player sees in the gameplay scene is water that flows: every scrolling surface
// is drawn above the ground, and every other water-patterned shape lies under one of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/ui/shape.hpp"
#include "game/machines/scrollwater.hpp"

namespace {

// The world extent of an unturned object's shape or box.
struct Extent {
    engine::Vec3 min, max;
};

Extent extentOf(const engine::SceneObject& o, const engine::Vec3& center, engine::Vec3 size) {
    const engine::Vec3 scale = o.lossyScale();
    const engine::Vec3 c = o.position() + engine::scale(center, scale);
    const engine::Vec3 half = engine::scale(size, scale) * 0.5f;
    return {c - half, c + half};
}

// A plane is drawn flat at its height, whatever its size says of y.
engine::Vec3 drawnSize(const engine::Shape& shape) {
    engine::Vec3 size = shape.size;
    if (shape.kind == "plane") size.y = 0;
    return size;
}

bool covers(const Extent& over, const Extent& under) {
    return over.min.x <= under.min.x && over.max.x >= under.max.x && over.min.z <= under.min.z &&
           over.max.z >= under.max.z && over.min.y > under.max.y;
}

TEST(WaterSurfaces, TheWaterSeenIsTheWaterThatFlows) {
    engine::Engine engine;
    const std::unique_ptr<engine::Scene> scene = engine::loadSceneFileOrThrow(
        engine, std::filesystem::path(TC_SOURCE_DIR) / "content" / "scenes" / "GamePlay.json",
        "GamePlay");
    const engine::SceneObject& ground = *scene->findPath("Ground");
    const auto& soil = ground.get<engine::BoxCollider>();
    const float groundTop = extentOf(ground, soil.center(), soil.size()).max.y;

    std::vector<Extent> flowing;
    for (const game::Scrollwater* water : scene->findAll<game::Scrollwater>()) {
        const engine::SceneObject& o = water->object();
        const auto& shape = o.get<engine::Shape>();
        flowing.push_back(extentOf(o, shape.center, drawnSize(shape)));
        EXPECT_GT(flowing.back().min.y, groundTop) << o.path() << " is under the ground";
    }
    ASSERT_FALSE(flowing.empty());
    for (const engine::Shape* shape : scene->findAll<engine::Shape>()) {
        const engine::SceneObject& o = shape->object();
        if (shape->pattern != "water" || o.find<game::Scrollwater>()) continue;
        const Extent still = extentOf(o, shape->center, drawnSize(*shape));
        bool hidden = false;
        for (const Extent& surface : flowing) hidden = hidden || covers(surface, still);
        EXPECT_TRUE(hidden) << o.path() << " draws water that does not flow";
    }
}

}  // namespace
