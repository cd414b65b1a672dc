#pragma once
// `truckcity play --trace`: what the window shows, as lines a person or a script can follow
// without looking at the screen. Each change of scene, and each button, slider or driving
// control as it comes into reach or goes, with the middle of its place in window points:
//     trace: scene GARAGE
//     trace: shows Canvas/GaragePanel/SelectButton at 640,585
//     trace: hides Canvas/GaragePanel/SelectButton
// and, four times a second of game time, the vehicle being driven: where it stands over the
// ground (x, z), the way it faces (degrees: 0 along +z, 90 along +x) and its speed:
//     trace: drives Trucks/Truck1 at 150.0,251.8 heading 90.0 speed 12.3
// While a full-screen ad takes every touch, nothing is in reach. The game's own log lines come
// on the same stream, so the order of events holds.

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "render/ui_overlay.hpp"

namespace engine {
class Scene;
class VehicleController;
}  // namespace engine

namespace app {

class WindowTrace {
public:
    explicit WindowTrace(std::ostream& out) : out_(out) {}
    // After each frame drawn.
    void afterFrame(const engine::Scene* scene,
                    const std::vector<render::UiOverlay::Touchable>& touchable);
    void driving(const engine::VehicleController* driven, double gameTime);

private:
    static constexpr double kDrivingEvery = 0.25;  // game seconds between two driving lines
    double lastDriving_ = -kDrivingEvery;
    std::ostream& out_;
    const engine::Scene* scene_ = nullptr;
    std::string sceneName_;
    std::map<std::string, std::string> shown_;  // path -> where
};

}  // namespace app
