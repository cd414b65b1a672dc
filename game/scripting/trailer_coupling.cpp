/*
 * Runs `glideToward` at the fixed attach rate, keeping nothing between steps.
 */
#include "game/scripting/trailer_coupling.hpp"

namespace game {

Pose attachGlide(const Pose& truck, const Pose& attachPose, float dt) {
    return glideToward(truck, attachPose, kAttachGlideRate, dt);
}

}  // namespace game
