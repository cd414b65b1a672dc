#include "driver/screen_check.hpp"

#include "driver/hands.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/text.hpp"
#include "engine/media/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_placement.hpp"
#include "engine/vehicle/driving_control.hpp"
#include "engine/vehicle/vehicle_camera.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"
#include "game/level/game_manager.hpp"

namespace driver {

namespace {

constexpr float kWidth = engine::UiLayout::kReferenceWidth;
constexpr float kHeight = engine::UiLayout::kReferenceHeight;
constexpr float kSlack = 0.5f;  // reference pixels: rounding, not layout

struct Placed {
    const engine::SceneObject* object;
    engine::ScreenRect rect;
};

// Only a root with a control below it can hold an interactable one: the others (the HUD)
// are not walked every frame.
bool holdsControls(const engine::SceneObject& object) {
    if (object.find<engine::Button>() || object.find<engine::Slider>() ||
        object.find<engine::DrivingControl>())
        return true;
    for (const engine::SceneObject* child : object.children())
        if (holdsControls(*child)) return true;
    return false;
}

void gatherInteractable(const engine::SceneObject& object, const engine::ScreenRect& parent,
                        engine::UiPlacement& placement, std::vector<Placed>& out) {
    const engine::ScreenRect rect = placement.place(object, parent);
    if (engine::UiPlacement::interactable(object)) out.push_back({&object, rect});
    for (const engine::SceneObject* child : object.children())
        if (child->activeSelf()) gatherInteractable(*child, rect, placement, out);
}

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool offScreen(const engine::ScreenRect& r) {
    return r.x < -kSlack || r.y < -kSlack || r.x + r.width > kWidth + kSlack ||
           r.y + r.height > kHeight + kSlack;
}

std::string describe(const Placed& p) {
    return p.object->path() +
           engine::formatted(" (x %.0f, y %.0f, %.0f by %.0f)", static_cast<double>(p.rect.x),
                             static_cast<double>(p.rect.y), static_cast<double>(p.rect.width),
                             static_cast<double>(p.rect.height));
}

}  // namespace

std::optional<std::string> ScreenCheck::afterFrame(engine::Engine& engine, int level) {
    const engine::Scene* scene = engine.activeScene();
    if (!scene) return std::nullopt;
    if (scene != scene_ || !sceneAlive_.alive()) learn(*scene);
    std::optional<std::string> problem = controlsProblem(*scene, engine.persistentScene());
    if (!problem) problem = viewProblem(engine);
    if (!problem) return std::nullopt;
    return "scene " + scene->name() + ", " +
           engine::formatted("level %d, game time %.2f s: ", level, engine.time().time) + *problem;
}

void ScreenCheck::learn(const engine::Scene& scene) {
    scene_ = &scene;
    sceneAlive_.reset(scene.findFirst<engine::Component>());
    cameras_.clear();
    for (engine::Camera* c : scene.findAll<engine::Camera>()) cameras_.emplace_back(c);
    city_.emplace(scene);
    uiRoots_.clear();
}

std::optional<std::string> ScreenCheck::controlsProblem(const engine::Scene& scene,
                                                        const engine::Scene& persistent) {
    std::vector<Placed> placed;
    engine::UiPlacement placement(1);
    for (const engine::Scene* walked : {&scene, &persistent})
        for (const engine::SceneObject* root : walked->roots()) {
            if (!root->activeSelf()) continue;
            auto known = uiRoots_.find(root);
            if (known == uiRoots_.end()) known = uiRoots_.emplace(root, holdsControls(*root)).first;
            if (known->second)
                gatherInteractable(*root, {0, 0, kWidth, kHeight}, placement, placed);
        }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (offScreen(placed[i].rect)) return describe(placed[i]) + " lies off the 1280x720 screen";
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (overlap(placed[i].rect, placed[j].rect))
                return describe(placed[i]) + " overlaps " + describe(placed[j]);
    }
    return std::nullopt;
}

// While the driving controls show, the camera must see the vehicle they drive; while a script
// holds the view (the controls hidden, and no following camera on a vehicle), the player's
// truck. A following camera on a machine shows the machine, whatever the truck does.
std::optional<std::string> ScreenCheck::viewProblem(const engine::Engine& engine) const {
    const game::GameManager* manager = game::GameManager::instance.get();
    if (!manager) return std::nullopt;
    const engine::VehicleController* vehicle = nullptr;
    const bool driving = shown(manager->VehicleCanvasUI);
    if (driving) {
        const engine::VehiclePackage* package = engine::VehiclePackage::find(engine);
        vehicle = package ? package->currentController() : nullptr;
        // A vehicle switched off drives nothing: the frame a machine is handed over, before
        // its start step makes it the current one.
        if (!vehicle || !vehicle->enabled()) return std::nullopt;
    }
    std::vector<engine::Camera*> cameras;
    for (const auto& c : cameras_)
        if (c.alive()) cameras.push_back(c.get());
    const engine::Camera* camera = engine::viewCamera(cameras);
    const engine::SceneObject* subject = driving ? &vehicle->object() : manager->playerVehicle();
    if (!subject || !shown(subject)) return std::nullopt;
    const std::string what = (driving ? "driving " : "in a scripted view of ") + subject->path();
    if (!camera) return what + ", no camera is shown";
    if (!driving) {
        const auto* follows = camera->object().find<engine::VehicleCamera>();
        if (follows && !follows->followedVehicle.destroyed() && follows->followedVehicle)
            return std::nullopt;
    }
    const auto problem =
        game::sightProblem(*camera, game::bodyCentre(*subject), *city_, kWidth / kHeight);
    if (!problem) return std::nullopt;
    return what + ", the camera does not see it: " + *problem;
}

}  // namespace driver
