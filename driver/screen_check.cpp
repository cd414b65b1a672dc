/*
 * Checks each frame in two steps and reports the first breach as a sentence: first the rectangles
 * of the shown controls, then, if those are sound, what the camera sees. Control trees are
 * flattened into one array of nodes with a parallel array of rectangles, so placing a frame is a
 * single pass over indexes. The nodes hold plain pointers, which is why the structure versions are
 * compared before the pass touches them. What is learnt of a scene has to be in place before
 * either step runs, so a scene change is looked for first.
 */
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

constexpr engine::ScreenRect kScreen{0, 0, kWidth, kHeight};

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

// Two rectangles must share more than the slack on both axes. Beside a control spanning x 0 to
// 100, one starting at 99.6 only touches it (100.1 is not below 100), while one starting at 99
// overlaps it.
bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
           a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool offScreen(const engine::ScreenRect& r) {
    return r.x < -kSlack || r.y < -kSlack || r.x + r.width > kWidth + kSlack ||
           r.y + r.height > kHeight + kSlack;
}

std::string describe(const engine::SceneObject& object, const engine::ScreenRect& rect) {
    return object.path() +
           engine::formatted(" (x %.0f, y %.0f, %.0f by %.0f)", static_cast<double>(rect.x),
                             static_cast<double>(rect.y), static_cast<double>(rect.width),
                             static_cast<double>(rect.height));
}

}  // namespace

std::optional<std::string> ScreenCheck::afterFrame(engine::Engine& engine, int level) {
    const engine::Scene* scene = engine.activeScene();
    if (!scene) return std::nullopt;
    // The address alone does not identify a scene, since a new one may be allocated where the old
    // one stood; the weak reference tells them apart.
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
    // Forces the trees to be taken again even if the new scene's version number happens to equal
    // the old one's.
    uiTaken_ = false;
    sound_.clear();
}

// Destroyed roots are dropped before any lookup, so a new root at a reused address is classified
// afresh. The shared life record can still be read after its object is gone.
void ScreenCheck::takeUiTrees(const engine::Scene& scene, const engine::Scene& persistent) {
    std::erase_if(uiRoots_, [](const auto& known) { return known.second.life->destroyed; });
    ui_.clear();
    for (const engine::Scene* walked : {&scene, &persistent})
        for (const engine::SceneObject* root : walked->roots())
            if (rootHoldsControls(*root)) addUiTree(*root, -1);
    // Entries of hidden nodes keep old values, but nothing reads them: everything below a hidden
    // node is skipped too.
    rects_.resize(ui_.size());
    uiTaken_ = true;
    sceneVersion_ = scene.structureVersion();
    persistentVersion_ = persistent.structureVersion();
}

// Writes the tree depth first. A root with children A and C, and B below A, gets indexes 0, 1 (A),
// 2 (B), 3 (C) and ends 4, 3, 3, 4. The node is reached again by index because adding the children
// may move the array.
void ScreenCheck::addUiTree(const engine::SceneObject& object, std::ptrdiff_t parent) {
    const auto index = static_cast<std::ptrdiff_t>(ui_.size());
    ui_.push_back({&object, engine::UiRole::of(object), parent, 0});
    for (const engine::SceneObject* child : object.children()) addUiTree(*child, index);
    ui_[static_cast<std::size_t>(index)].end = ui_.size();
}

// The answer is kept until the root is destroyed or another scene is learnt; controls added below
// a known root do not change it.
bool ScreenCheck::rootHoldsControls(const engine::SceneObject& root) {
    auto known = uiRoots_.find(&root);
    if (known == uiRoots_.end())
        known = uiRoots_.emplace(&root, RootKind{root.life(), holdsControls(root)}).first;
    return known->second.holdsControls;
}

// Parents before children, as the window places them: a hidden object hides all below it.
void ScreenCheck::placeShown() {
    placed_.clear();
    engine::UiPlacement placement(1);
    for (std::size_t i = 0; i < ui_.size();) {
        const UiNode& node = ui_[i];
        if (!node.object->activeSelf()) {
            i = node.end;
            continue;
        }
        // The parent has a smaller index and was not hidden, so its rectangle is already this
        // frame's.
        const engine::ScreenRect& parent =
            node.parent < 0 ? kScreen : rects_[static_cast<std::size_t>(node.parent)];
        rects_[i] = placement.place(*node.object, node.role, parent);
        // Objects that are not interactable are placed as well, since their children's rectangles
        // derive from theirs.
        if (node.role.interactable()) placed_.push_back({node.object, rects_[i]});
        ++i;
    }
}

std::optional<std::string> ScreenCheck::controlsProblem(const engine::Scene& scene,
                                                        const engine::Scene& persistent) {
    if (scene.structureVersion() != sceneVersion_ ||
        persistent.structureVersion() != persistentVersion_ || !uiTaken_)
        takeUiTrees(scene, persistent);
    placeShown();
    // Skips the pairwise test, whose cost grows with the square of the number of controls.
    if (placed_ == sound_) return std::nullopt;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const Placed& a = placed_[i];
        if (offScreen(a.rect)) return describe(*a.object, a.rect) + " lies off the 1280x720 screen";
        for (std::size_t j = i + 1; j < placed_.size(); ++j)
            if (const Placed& b = placed_[j]; overlap(a.rect, b.rect))
                return describe(*a.object, a.rect) + " overlaps " + describe(*b.object, b.rect);
    }
    // Reached only without a breach, so a layout that stays broken is reported again on each
    // frame. Swapping keeps both buffers' storage for reuse.
    sound_.swap(placed_);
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
    cameras.reserve(cameras_.size());
    for (const auto& c : cameras_)
        if (c.alive()) cameras.push_back(c.get());
    const engine::Camera* camera = engine::viewCamera(cameras);
    // Without a shown subject there is nothing to see, so this is settled before a missing camera
    // counts as a breach.
    const engine::SceneObject* subject = driving ? &vehicle->object() : manager->playerVehicle();
    if (!subject || !shown(subject)) return std::nullopt;
    const auto what = [&] {
        return (driving ? "driving " : "in a scripted view of ") + subject->path();
    };
    if (!camera) return what() + ", no camera is shown";
    if (!driving) {
        const auto* follows = camera->object().find<engine::VehicleCamera>();
        if (follows && !follows->followedVehicle.destroyed() && follows->followedVehicle)
            return std::nullopt;
    }
    // The buildings are set by then, because learning the scene precedes this check. The last
    // argument is the reference screen's width over height, 1280 / 720 or about 1.78.
    const auto problem =
        game::sightProblem(*camera, game::bodyCentre(*subject), *city_, kWidth / kHeight);
    if (!problem) return std::nullopt;
    return what() + ", the camera does not see it: " + *problem;
}

}  // namespace driver
