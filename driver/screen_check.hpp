#pragma once
// The screen a player meets, checked after every frame the campaign plays, with rectangles
// and boxes rather than pixels: no two shown interactable UI objects (buttons, sliders,
// driving controls) overlap, none reaches off the 1280x720 reference screen, and while the
// driving controls are shown the camera the frame is seen through sees the vehicle being
// driven, and while a script holds the view it sees the player's truck
// (game/level/camera_sight.hpp). The scene's cameras and buildings are taken once per scene;
// the trees of its roots that hold controls, with what each object is to the UI, whenever the
// scene's or the persistent scene's objects, components or parents change. A frame then places
// the shown objects from those trees, and tests them against each other only when a shown
// interactable object or its rectangle differs from the last frame's, which was sound.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_ref.hpp"
#include "engine/core/weak_ref.hpp"
#include "engine/ui/ui_placement.hpp"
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
    // One object of a controls root's tree, in the order a walk from the roots meets them; the
    // objects below it run up to `end`, so a hidden one is passed over with all of them.
    struct UiNode {
        const engine::SceneObject* object;
        engine::UiRole role;
        std::ptrdiff_t parent;  // index of the parent's node; -1 for a root
        std::size_t end;
    };
    struct Placed {
        const engine::SceneObject* object;
        engine::ScreenRect rect;
        bool operator==(const Placed&) const = default;
    };
    // Whether a root holds controls is decided when it is first seen: only those are walked
    // (the HUD, say, holds none).
    struct RootKind {
        std::shared_ptr<const engine::ObjectLife> life;  // tells a new root at the same address
        bool holdsControls;
    };

    void learn(const engine::Scene& scene);
    void takeUiTrees(const engine::Scene& scene, const engine::Scene& persistent);
    void addUiTree(const engine::SceneObject& object, std::ptrdiff_t parent);
    bool rootHoldsControls(const engine::SceneObject& root);
    void placeShown();
    std::optional<std::string> controlsProblem(const engine::Scene& scene,
                                               const engine::Scene& persistent);
    std::optional<std::string> viewProblem(const engine::Engine& engine) const;

    // The scene learnt; a component of it reads absent once the scene is gone.
    const engine::Scene* scene_ = nullptr;
    engine::WeakRef<engine::Component> sceneAlive_;
    std::vector<engine::WeakRef<engine::Camera>> cameras_;
    std::optional<game::CityBuildings> city_;
    std::map<const engine::SceneObject*, RootKind> uiRoots_;
    bool uiTaken_ = false;
    std::uint64_t sceneVersion_ = 0, persistentVersion_ = 0;  // of the trees taken
    std::vector<UiNode> ui_;
    std::vector<engine::ScreenRect> rects_;  // this frame's, by node
    std::vector<Placed> placed_;             // this frame's shown interactable objects
    std::vector<Placed> sound_;              // the last frame's, found sound
};

}  // namespace driver
