/*
 * Reports the window as differences: afterFrame compares the controls in reach with those of the
 * frame before, kept in shown_ by path, and writes what went, came or moved. driving adds the
 * vehicle's place, paced by game time rather than by frames. Both flush, so a reader on a pipe
 * need not wait for a full buffer.
 */
#include "apps/truckcity/play/window_trace.hpp"

#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/text.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace app {

namespace {
std::string middleOf(const engine::ScreenRect& r) {
    return std::to_string(std::lround(r.x + r.width / 2)) + "," +
           std::to_string(std::lround(r.y + r.height / 2));
}
}  // namespace

void WindowTrace::afterFrame(const engine::Scene* scene,
                             const std::vector<render::UiOverlay::Touchable>& touchable) {
    const std::string name = scene ? scene->name() : std::string();
    // The name is compared too, since a new scene may get the address of a freed one. Emptying
    // shown_ means the old scene's controls get no hides lines.
    if (scene != scene_ || name != sceneName_) {
        scene_ = scene;
        sceneName_ = name;
        shown_.clear();
        out_ << "trace: scene " << (name.empty() ? "(none)" : name) << '\n';
    }
    std::map<std::string, std::string> now;
    for (const auto& t : touchable) now.emplace(t.object->path(), middleOf(t.rect));
    for (const auto& [path, where] : shown_)
        if (!now.contains(path)) out_ << "trace: hides " << path << '\n';
    for (const auto& [path, where] : now) {
        const auto before = shown_.find(path);
        if (before == shown_.end() || before->second != where)
            out_ << "trace: shows " << path << " at " << where << '\n';
    }
    shown_ = std::move(now);
    out_.flush();
}

void WindowTrace::driving(const engine::VehicleController* driven, double gameTime) {
    // A clock that went back below lastDriving_ counts as due; otherwise the lines would stop
    // until it caught up.
    if (!driven || (gameTime >= lastDriving_ && gameTime - lastDriving_ < kDrivingEvery)) return;
    lastDriving_ = gameTime;
    const engine::SceneObject& o = driven->object();
    const engine::Vec3 p = o.position();
    const engine::Vec3 forward = o.rotation().rotate({0, 0, 1});
    constexpr double kDegreesPerRadian = 57.29577951308232;
    // With x first, 0 lies along +z: facing (-1, 0, 0) gives -90.
    const double heading = std::atan2(forward.x, forward.z) * kDegreesPerRadian;
    out_ << "trace: drives " << o.path()
         << engine::formatted(" at %.1f,%.1f heading %.1f speed %.1f", static_cast<double>(p.x),
                              static_cast<double>(p.z), heading,
                              static_cast<double>(driven->speedKmh()))
         << '\n';
    out_.flush();
}

}  // namespace app
