/*
 * Limits the clip planes and field of view to usable values, tests points against the view they
 * give, and picks the camera to draw through.
 */
#include "engine/media/camera.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/vehicle/vehicle_camera.hpp"

namespace engine {

float Camera::drawnNearClip() const {
    return std::max(0.01f, nearClipPlane);
}

float Camera::drawnFarClip() const {
    // With near 0.3 and far 0 this gives 1.3: the far plane is kept a metre beyond the near one.
    return std::max(drawnNearClip() + 1, farClipPlane);
}

float Camera::drawnFieldOfView() const {
    return std::clamp(fieldOfView, 1.0f, 179.0f);
}

bool Camera::inPicture(Vec3 point, float aspect) const {
    const Vec3 seen = object().rotation().inverse().rotate(point - object().position());
    if (seen.z < drawnNearClip() || seen.z > drawnFarClip()) return false;
    // Dividing by 360 halves the angle as it turns degrees into radians: 60 degrees at 10 m ahead
    // gives tan 30° × 10, about 5.8 m above or below centre.
    const float halfHeight =
        std::tan(drawnFieldOfView() * std::numbers::pi_v<float> / 360.0f) * seen.z;
    return std::fabs(seen.y) <= halfHeight && std::fabs(seen.x) <= halfHeight * aspect;
}

const Camera* viewCamera(const std::vector<Camera*>& cameras) {
    auto idle = [](const Camera& c) {
        const auto* follows = c.object().find<VehicleCamera>();
        return follows && (follows->followedVehicle.destroyed() || !follows->followedVehicle);
    };
    const Camera* best = nullptr;
    bool bestIdle = false;
    for (const Camera* c : cameras) {
        if (!c->isActiveAndEnabled()) continue;
        const bool cIdle = idle(*c);
        // An idle camera at depth 5 loses to one at 0 that is not idle, yet can still be chosen
        // when all are idle; >= gives ties to the later one.
        const bool better =
            !best || (bestIdle && !cIdle) || (bestIdle == cIdle && c->depth >= best->depth);
        if (better) {
            best = c;
            bestIdle = cIdle;
        }
    }
    return best;
}

const Camera* viewCamera(const Scene& scene) {
    return viewCamera(scene.findAll<Camera>());
}

}  // namespace engine

TC_COMPONENT(engine::Camera, "Camera") {
    type.field("farClipPlane", &engine::Camera::farClipPlane)
        .field("nearClipPlane", &engine::Camera::nearClipPlane)
        .field("fieldOfView", &engine::Camera::fieldOfView)
        .field("depth", &engine::Camera::depth);
}
