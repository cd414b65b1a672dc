// Where the gameplay scene puts the volumes whose contacts must end by themselves: a contact
// that never ends replays its stay reaction on every physics step, for ever. In every level
// the truck standing at its attach pose is outside the attach volume (the glide carries it
// out), and each parking volume sits inside the ring that its scene hides. The traffic cars
// stand clear of every lane that a level's route takes, since several levels share a road.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/route.hpp"

namespace {

struct Box {
    engine::Vec3 min, max;
};

engine::Vec3 absolute(engine::Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// The world box that holds an object's box collider, however the object is turned (a level
// may face the other way along its road).
Box worldBox(const engine::SceneObject& o) {
    const auto& box = o.get<engine::BoxCollider>();
    const engine::Quat turn = o.rotation();
    const engine::Vec3 c = o.position() + turn.rotate(box.center());
    const engine::Vec3 half = absolute(turn.rotate({box.size().x * 0.5f, 0, 0})) +
                              absolute(turn.rotate({0, box.size().y * 0.5f, 0})) +
                              absolute(turn.rotate({0, 0, box.size().z * 0.5f}));
    return {c - half, c + half};
}

bool overlap(const Box& a, const Box& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

class GamePlayLayout : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = engine::loadSceneFileOrThrow(
            engine_, std::filesystem::path(TC_SOURCE_DIR) / "content" / "scenes" / "GamePlay.json",
            "GamePlay");
        manager_ = &scene_->findPath("GameManager")->get<game::GameManager>();
    }
    engine::Engine engine_;
    std::unique_ptr<engine::Scene> scene_;
    const game::GameManager* manager_ = nullptr;
};

TEST_F(GamePlayLayout, AtItsAttachPoseTheTruckIsOutOfTheAttachVolume) {
    engine::SceneObject& truck = *manager_->players.at(0);
    for (std::size_t level = 0; level < manager_->levels.size(); ++level) {
        SCOPED_TRACE("level index " + std::to_string(level));
        const engine::SceneObject& volume = *manager_->AttachTriger.at(level);
        const engine::SceneObject& pose = *manager_->TruckAttachPos.at(level);
        truck.setPose(pose.position(), pose.rotation());
        EXPECT_FALSE(overlap(worldBox(truck), worldBox(volume)));
    }
}

TEST_F(GamePlayLayout, EveryParkingVolumeLiesInsideTheRingItsSceneHides) {
    for (std::size_t level = 0; level < manager_->ParkingRing.size(); ++level) {
        SCOPED_TRACE("level index " + std::to_string(level));
        const engine::SceneObject& ring = *manager_->ParkingRing.at(level);
        int volumes = 0;
        for (const engine::SceneObject* child : ring.children())
            if (child->tag == "LastPos") ++volumes;
        EXPECT_EQ(volumes, 1);
    }
    const engine::SceneObject* firstRing = scene_->findPath("Levels/Level5/RingLvl5/Lvl5FirstRing");
    ASSERT_NE(firstRing, nullptr);
    EXPECT_EQ(firstRing->tag, "Lvl5FirstRing");
    EXPECT_EQ(firstRing->parent(), manager_->RingLvl5);
}

// How far a point on the ground lies from the stretch a to b.
float groundDistance(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float length2 = dx * dx + dz * dz;
    const float along =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length2, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + along * dx), p.z - (a.z + along * dz));
}

TEST_F(GamePlayLayout, TheTrafficCarsStandClearOfEveryLevelsRoute) {
    // Half a truck, half a car and half a metre between them.
    constexpr float kClear = 1.25f + 1.0f + 0.5f;
    const auto& routes = scene_->findPath("Routes")->get<game::LevelRoutes>().routes;
    const engine::SceneObject& traffic = *scene_->findPath("Traffic");
    ASSERT_FALSE(traffic.children().empty());
    for (std::size_t level = 0; level < routes.size(); ++level) {
        engine::Vec3 from = manager_->TruckStartpos.at(level)->position();
        for (const game::Waypoint* w : routes[level]->waypoints) {
            if (!w->isDriven()) continue;
            const engine::Vec3 to = w->place().position();
            for (const engine::SceneObject* car : traffic.children())
                EXPECT_GT(groundDistance(car->position(), from, to), kClear)
                    << car->name << " stands in level index " << level << "'s way to "
                    << w->object().name;
            from = to;
        }
    }
}

}  // namespace
