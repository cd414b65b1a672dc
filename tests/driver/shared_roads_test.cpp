// Levels that share a road with the toll plazas, the speed stretch or the bridge really meet
// them: the campaign driver plays each with real physics and the player's inputs, and every
// frame shows what the truck ran into.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "driver/level_driver.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/level/game_manager.hpp"
#include "game/scripting/smooth_camera_move.hpp"
#include "game/state/static_state.hpp"

namespace {

constexpr double kFrame = 0.02;  // 50 frames a second: one physics step a frame

const char* const kLanes[] = {"TollPlazas/Plaza1/Lane0", "TollPlazas/Plaza1/Lane1",
                              "TollPlazas/Plaza1/Lane2", "TollPlazas/Plaza1/Lane3",
                              "TollPlazas/Plaza2/Lane0", "TollPlazas/Plaza2/Lane1",
                              "TollPlazas/Plaza2/Lane2", "TollPlazas/Plaza2/Lane3"};

// What a played level met, frame by frame.
struct Trip {
    driver::LevelResult result = driver::LevelResult::Playing;
    std::string detail;
    std::vector<std::string> paidIn;  // the lanes whose pay panel showed, in order
    bool warnedWrongSide = false;
    std::set<float> truckMasses;
    std::vector<float> heightsBehindBridge;  // camera targets once the truck left the bridge
    bool sankUnderBridge = false;
};

engine::SceneObject& truckOf(engine::Engine& e) {
    return engine::VehiclePackage::of(e).currentController()->object();
}

// The lane the frozen truck stands in: the one whose volume switched itself off.
std::string laneSwitchedOffSince(const engine::Scene& scene, const std::vector<std::string>& paid) {
    for (const char* lane : kLanes) {
        const engine::SceneObject* volume = scene.findPath(lane);
        const bool off = volume && !volume->get<engine::BoxCollider>().enabled();
        const bool seen = std::find(paid.begin(), paid.end(), lane) != paid.end();
        if (off && !seen) return lane;
    }
    return "";
}

void watch(engine::Engine& e, Trip& trip) {
    const engine::Scene& scene = *e.activeScene();
    const game::GameManager& manager = *game::GameManager::instance;
    engine::SceneObject& truck = truckOf(e);
    if (manager.payTaxPnl->activeSelf() && truck.get<engine::RigidBody>().isKinematic) {
        const std::string lane = laneSwitchedOffSince(scene, trip.paidIn);
        if (!lane.empty()) trip.paidIn.push_back(lane);
    }
    trip.warnedWrongSide |= manager.WorngSideText->activeSelf();
    trip.truckMasses.insert(truck.get<engine::RigidBody>().mass);
    const float height = game::SmoothCameraMove::instance->GievnValueHight;
    // The bridge volume spans z 140 to 160 on level 2's road; the truck is 6.5 m long.
    const float z = truck.position().z;
    const bool onBridgeRoad = std::abs(truck.position().x - 304) < 8;
    if (onBridgeRoad && z > 141 && z < 159) trip.sankUnderBridge |= height < 0.5f;
    if (onBridgeRoad && z > 170 && z < 200) trip.heightsBehindBridge.push_back(height);
}

Trip play(int levelIndex) {
    game::StaticState::reset();
    app::TemporaryDirectory folder;
    app::GameHostOptions options;
    options.storeFile = folder.path() / "settings.db";
    app::GameHost host(options);
    host.store().setFloat("Muics", 1.0f);
    engine::Engine& e = host.engine();
    game::StaticState::LevelNo = levelIndex;
    e.scenes().load("GamePlay");
    driver::LevelDriver level(e, levelIndex, 400);
    Trip trip;
    for (int i = 0; i < 50 * 400 && !level.finished(); ++i) {
        e.frame(kFrame);
        // Before the driver answers: it presses the pay button as soon as the panel shows.
        if (game::GameManager::instance && e.activeScene()) watch(e, trip);
        level.afterFrame();
    }
    trip.result = level.result();
    trip.detail = level.detail();
    return trip;
}

TEST(SharedRoads, LevelNineDrivesThroughBothPlazasTheOtherWayAndPaysInTheComeLanes) {
    const Trip trip = play(8);
    EXPECT_EQ(trip.result, driver::LevelResult::Completed) << trip.detail;
    EXPECT_EQ(trip.paidIn,
              (std::vector<std::string>{"TollPlazas/Plaza2/Lane2", "TollPlazas/Plaza1/Lane2"}));
    EXPECT_FALSE(trip.warnedWrongSide);
}

// Level 6 starts before the first plaza: it runs the speed stretch, pays in a Go lane and
// leaves the stretch heavy again before its trailer.
TEST(SharedRoads, LevelSixPaysInAGoLaneOnTheSpeedStretchBeforeItsTrailer) {
    const Trip trip = play(5);
    EXPECT_EQ(trip.result, driver::LevelResult::Completed) << trip.detail;
    EXPECT_EQ(trip.paidIn, (std::vector<std::string>{"TollPlazas/Plaza1/Lane0"}));
    EXPECT_FALSE(trip.warnedWrongSide);
    EXPECT_TRUE(trip.truckMasses.count(2500.0f)) << "never met SpeedInc";
    EXPECT_TRUE(trip.truckMasses.count(4500.0f)) << "never left SpeedDec";
}

// Under the bridge the camera sinks; leaving lifts it to 1.6, or to 2.2 in level 8.
TEST(SharedRoads, LevelsTwoAndEightLeaveTheBridgeAtTheirOwnHeight) {
    for (const auto& [levelIndex, height] : {std::pair{1, 1.6f}, std::pair{7, 2.2f}}) {
        const Trip trip = play(levelIndex);
        EXPECT_EQ(trip.result, driver::LevelResult::Completed) << trip.detail;
        EXPECT_TRUE(trip.sankUnderBridge) << "level index " << levelIndex;
        ASSERT_FALSE(trip.heightsBehindBridge.empty()) << "level index " << levelIndex;
        for (float h : trip.heightsBehindBridge) EXPECT_FLOAT_EQ(h, height) << levelIndex;
    }
}

}  // namespace
