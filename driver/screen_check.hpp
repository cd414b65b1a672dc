#pragma once
// The screen a player meets, checked after every frame the campaign plays, with rectangles
// and boxes rather than pixels: no two shown interactable UI objects (buttons, sliders,
// driving controls) overlap, none reaches off the 1280x720 reference screen, and while the
// driving controls are shown the camera the frame is seen through sees the vehicle being
// driven, and while a script holds the view it sees the player's truck
// (game/level/camera_sight.hpp). The scene's cameras, UI roots and buildings are taken
// once per scene.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/weak_ref.hpp"
#include "game/level/camera_sight.hpp"

namespace engine {
class Camera;
class Component;
class Engine;
class Scene;
class SceneObject;
}  // namespace engine

namespace driver {

class ScreenCheck {
public:
    // The first breach the frame just played shows, naming the scene, `level` (as the player
    // sees it), the game time and the objects; nothing when the screen is sound.
    std::optional<std::string> afterFrame(engine::Engine& engine, int level);

private:
    void learn(const engine::Scene& scene);
    std::optional<std::string> controlsProblem(const engine::Scene& scene,
                                               const engine::Scene& persistent);
    std::optional<std::string> viewProblem(const engine::Engine& engine) const;

    // The scene learnt; a component of it reads absent once the scene is gone.
    const engine::Scene* scene_ = nullptr;
    engine::WeakRef<engine::Component> sceneAlive_;
    std::vector<engine::WeakRef<engine::Camera>> cameras_;
    std::optional<game::CityBuildings> city_;
    std::map<const engine::SceneObject*, bool> uiRoots_;  // whether a root holds controls
};

}  // namespace driver
