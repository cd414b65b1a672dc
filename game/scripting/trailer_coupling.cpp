#include "game/scripting/trailer_coupling.hpp"

namespace game {

Pose attachGlide(const Pose& truck, const Pose& attachPose, float dt) {
    return glideToward(truck, attachPose, kAttachGlideRate, dt);
}

std::optional<AttachedStep> attachedStepFor(std::int32_t level) {
    switch (level) {
        case 4:
            return AttachedStep{.showsFirstRing = true, .targets = std::nullopt};
        case 5:
        case 7:
            return std::nullopt;
        case 6:
            return AttachedStep{.showsFirstRing = false, .targets = CameraTargets{6.3f, 2.2f}};
        case 8:
        case 9:
            return AttachedStep{.showsFirstRing = false, .targets = CameraTargets{6.7f, 2.2f}};
        default:
            return AttachedStep{.showsFirstRing = false, .targets = std::nullopt};
    }
}

}  // namespace game
