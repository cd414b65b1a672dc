// Every view the level scripts show sees the truck at the moment it is shown, in the gameplay
// scene as it stands: the coupling glide's viewpoint with the truck at its attach pose, each
// closing view with the truck parked, the fish level's ship coming in, the owner's scene of
// level index 7, and the vehicle camera sunk under the bridge. Seeing is what the campaign's
// screen check asks while driving (game/level/camera_sight.hpp): the truck's centre inside
// the picture and no building between.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/io/scene_loader.hpp"
#include "engine/media/camera.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/vehicle/vehicle_camera.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/level/camera_sight.hpp"
#include "game/level/game_manager.hpp"
#include "game/scripting/level_viewpoint.hpp"
#include "game/scripting/smooth_camera_move.hpp"
#include "game/state/levels.hpp"

namespace {

constexpr float kAspect = engine::UiLayout::kReferenceWidth / engine::UiLayout::kReferenceHeight;

class ScriptCameras : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = engine::loadSceneFileOrThrow(
            engine_, std::filesystem::path(TC_SOURCE_DIR) / "content" / "scenes" / "GamePlay.json",
            "GamePlay");
        manager_ = &scene_->findPath("GameManager")->get<game::GameManager>();
        truck_ = manager_->players.at(0);
        city_.emplace(*scene_);
        ASSERT_GT(city_->size(), 100u) << "the city's buildings";
    }

    // The camera on `cameraObject`, standing at `view`, with the truck at `truckPose`.
    void expectSees(const std::string& what, engine::SceneObject& cameraObject,
                    const engine::SceneObject& view, const engine::SceneObject& truckPose) {
        truck_->setPose(truckPose.position(), truckPose.rotation());
        cameraObject.setPose(view.position(), view.rotation());
        expectSeesFrom(what, cameraObject);
    }

    // A closing camera takes its level's view as it is shown, with the truck parked.
    void expectSeesClosing(const std::string& what, engine::SceneObject& cameraObject,
                           std::int32_t level, const engine::SceneObject& truckPose) {
        truck_->setPose(truckPose.position(), truckPose.rotation());
        const auto& views = cameraObject.get<game::LevelViewpoint>().views;
        const engine::SceneObject& view =
            game::LevelViewpoint::viewNear(*views.at(static_cast<std::size_t>(level)), truck_);
        expectSees(what, cameraObject, view, truckPose);
    }

    void expectSeesFrom(const std::string& what, const engine::SceneObject& cameraObject) {
        const auto problem = game::sightProblem(cameraObject.get<engine::Camera>(),
                                                game::bodyCentre(*truck_), *city_, kAspect);
        EXPECT_FALSE(problem) << what << ": " << problem.value_or("");
    }

    static game::ParkingPoses firstRing() {
        return game::rulesOf(game::Level::FishShip).firstRingPoses.value();
    }

    engine::SceneObject& object(const std::string& path) {
        engine::SceneObject* o = scene_->findPath(path);
        if (!o) throw std::runtime_error("the scene has no " + path);
        return *o;
    }

    engine::Engine engine_;
    std::unique_ptr<engine::Scene> scene_;
    const game::GameManager* manager_ = nullptr;
    engine::SceneObject* truck_ = nullptr;
    std::optional<game::CityBuildings> city_;
};

TEST_F(ScriptCameras, TheCouplingGlideEndsOnAViewOfTheTruckAtItsAttachPose) {
    engine::SceneObject& myCam = object("Main Camera");
    const auto& viewpoints = myCam.get<game::SmoothCameraMove>().target;
    for (std::size_t level = 0; level < manager_->levels.size(); ++level)
        expectSees("coupling in level index " + std::to_string(level), myCam, *viewpoints.at(level),
                   *manager_->TruckAttachPos.at(level));
}

TEST_F(ScriptCameras, EveryClosingViewSeesTheTruckParked) {
    engine::SceneObject& closing = object("PlayerCams/LastCam");
    for (std::int32_t level = 0; level < static_cast<std::int32_t>(manager_->levels.size());
         ++level) {
        const auto& poses = game::rulesOf(level).parkingPoses;
        if (!poses) continue;  // level index 5 ends with its forklift, in the driver's view
        expectSeesClosing(
            "closing view of level index " + std::to_string(level), closing, level,
            *manager_->AllPlayerLastPointPos.at(static_cast<std::size_t>(poses->truck)));
    }
    // The fish level's ship scene ends on the crane camera at its first ring.
    expectSeesClosing(
        "the ship scene's end", closing, game::indexOf(game::Level::FishShip),
        *manager_->AllPlayerLastPointPos.at(static_cast<std::size_t>(firstRing().truck)));
}

TEST_F(ScriptCameras, WhileTheShipComesInTheViewWatchesTheTruckAtTheFirstRing) {
    engine::SceneObject& view = object("Levels/Level5/ShipLvl5/Hull/ArrivalView");
    expectSees("the ship's arrival", view, view,
               *manager_->AllPlayerLastPointPos.at(static_cast<std::size_t>(firstRing().truck)));
}

TEST_F(ScriptCameras, TheOwnersSceneSeesTheTruckAtTheTrailer) {
    engine::SceneObject& camera = object("PlayerCams/Lvl8StartCam");
    expectSees("the owner's scene of level index 7", camera, camera,
               *manager_->TruckAttachPos.at(7));
}

// Under the bridge the camera sinks to its lowest follow height behind the truck, on both
// levels that drive that road.
TEST_F(ScriptCameras, TheCameraSunkUnderTheBridgeSeesTheTruck) {
    const engine::SceneObject& underBridge = object("Bridge/CamDown");
    engine::SceneObject& rig = *manager_->VehicleCam;
    auto& follow = rig.get<engine::VehicleCamera>();
    follow.followedVehicle = &truck_->get<engine::VehicleController>();
    follow.followHeight = 0.4f;  // the height the bridge's volume sets
    for (int level : {1, 7}) {
        const engine::SceneObject& root = *manager_->levels.at(static_cast<std::size_t>(level));
        for (float distance : {2.8f, 6.7f}) {  // the follow distances those levels drive with
            follow.followDistance = distance;
            truck_->setPose({underBridge.position().x, root.position().y, underBridge.position().z},
                            root.rotation());
            follow.snapToVehicle();
            expectSeesFrom("under the bridge in level index " + std::to_string(level), rig);
        }
    }
}

}  // namespace
