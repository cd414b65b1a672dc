#include "engine/media/path_follower.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

void PathFollower::update() {
    float budget = std::max(0.0f, speed) * engine().time().deltaTime;
    // A long frame may carry the walker past several close waypoints; the guard keeps a path
    // of waypoints all on one spot from spinning forever.
    for (std::size_t guard = 0; budget > 0 && guard <= waypoints.size(); ++guard) {
        if (next_ >= waypoints.size()) {
            if (!loop || waypoints.empty()) return;
            next_ = 0;
        }
        SceneObject* goal = waypoints[next_];
        if (!goal) {  // a waypoint gone from the scene is stepped over
            ++next_;
            continue;
        }
        const Vec3 here = object().position();
        const Vec3 toGoal = goal->position() - here;
        const float left = toGoal.length();
        if (left > 1e-6f && faceDirection) faceAlong(toGoal);
        if (left <= budget) {
            object().setPosition(goal->position());
            budget -= left;
            ++next_;
        } else {
            object().setPosition(here + toGoal * (budget / left));
            budget = 0;
        }
    }
}

// Heading from the horizontal direction only, so that a walker on a slope stays upright.
void PathFollower::faceAlong(Vec3 direction) {
    if (std::fabs(direction.x) < 1e-6f && std::fabs(direction.z) < 1e-6f) return;
    const float yawDegrees = std::atan2(direction.x, direction.z) / Quat::kDegToRad;
    object().setRotation(Quat::euler({0, yawDegrees, 0}));
}

TC_COMPONENT(engine::PathFollower, "PathFollower") {
    type.field("waypoints", &engine::PathFollower::waypoints)
        .field("speed", &engine::PathFollower::speed)
        .field("loop", &engine::PathFollower::loop)
        .field("faceDirection", &engine::PathFollower::faceDirection);
}

}  // namespace engine
