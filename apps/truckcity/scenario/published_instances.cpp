// The published self-references, one line per class that publishes one. A class that is
// missing here still resolves, to its first live component (instance_finder.hpp).
//
// The game's folders land one by one, so each game header is taken only once it is there.

#include "apps/truckcity/scenario/instance_finder.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "engine/vehicle/vehicle_package.hpp"

#if __has_include("game/level/game_manager.hpp")
#include "game/level/game_manager.hpp"
#define TC_HAS_GAME_MANAGER 1
#endif
#if __has_include("game/scripting/player.hpp")
#include "game/scripting/player.hpp"
#define TC_HAS_PLAYER 1
#endif
#if __has_include("game/scripting/smooth_camera_move.hpp")
#include "game/scripting/smooth_camera_move.hpp"
#define TC_HAS_SMOOTH_CAMERA_MOVE 1
#endif

namespace scenario {

namespace {
template <class Ref>
[[maybe_unused]] PublishedInstance published(std::string className, const Ref& ref) {
    return {std::move(className),
            [&ref](const engine::Engine&) -> engine::Component* { return ref.get(); }};
}

engine::Component* currentController(const engine::Engine& engine) {
    const engine::VehiclePackage* vehicles = engine::VehiclePackage::find(engine);
    return vehicles ? vehicles->currentController() : nullptr;
}
}  // namespace

std::vector<PublishedInstance> gamePublishedInstances() {
    std::vector<PublishedInstance> known{
        published("AdService", engine::AdService::instance),
        {"VehicleController", currentController},
    };
#ifdef TC_HAS_GAME_MANAGER
    known.push_back(published("GameManager", game::GameManager::instance));
#endif
#ifdef TC_HAS_PLAYER
    known.push_back(published("Player", game::Player::instance));
#endif
#ifdef TC_HAS_SMOOTH_CAMERA_MOVE
    known.push_back(published("SmoothCameraMove", game::SmoothCameraMove::instance));
#endif
    return known;
}

}  // namespace scenario
