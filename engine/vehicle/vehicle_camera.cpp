/*
 * Works out where a chase camera should stand and look, and moves its object there. followPose()
 * is the shared calculation: snapToVehicle() applies its pose whole, while lateUpdate() goes a
 * share of the way each frame. Both first set coupledShare_ from pullsTrailer(), because
 * followPose() reads it for the distance and height. Without a followed vehicle both return early
 * and the object keeps its pose.
 */
#include "engine/vehicle/vehicle_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/trailer_hitch.hpp"
#include "engine/vehicle/vehicle_controller.hpp"

namespace engine {

namespace {

// The rotation that turns +Z toward `forward` with +Y as near `up` as it can be.
Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    Vec3 r = cross(up, f).normalized();
    // With f parallel to up the cross product gives no side direction, so +X stands in for it.
    if (r.length() < 0.5f) r = Vec3{1, 0, 0};  // looking straight up or down
    const Vec3 u = cross(f, r);
    // From the matrix whose columns are r, u, f.
    const float trace = r.x + u.y + f.z;
    Quat q;
    // The branch is chosen to keep the divisor s well away from zero. Looking along -Z gives r =
    // (-1,0,0), u = (0,1,0) and trace -1, where the first formula would divide by zero; the u.y
    // branch gets s = 4 and q = (0,1,0,0), a half turn about Y.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

}  // namespace

// A vehicle that is destroyed leaves the camera standing: for the camera that is no vehicle to
// follow, not a mistake, so the reference is cleared rather than read.
VehicleController* VehicleCamera::followed() {
    if (followedVehicle.destroyed()) followedVehicle = nullptr;
    return followedVehicle;
}

void VehicleCamera::followPose(const VehicleController& v, Vec3& position, Quat& rotation) const {
    const SceneObject& car = v.object();
    Vec3 heading = car.rotation().rotate({0, 0, 1});
    heading.y = 0;
    // A vehicle standing on its nose or tail has no level heading, so the camera's own is used;
    // that one may be tilted, hence the second flattening.
    if (heading.length() < 1e-3f) heading = object().rotation().rotate({0, 0, 1});
    heading.y = 0;
    heading = heading.normalized();
    const Vec3 target = car.position() + Vec3{0, lookHeight, 0};
    // With followDistance 7, no offset, coupledDistance 4 and a share of 0.5, back is 7 + 0 + 0.5
    // * 4 = 9 metres.
    const float back = followDistance + distanceOffset + coupledShare_ * coupledDistance;
    const float up = followHeight + heightOffset + coupledShare_ * coupledHeight;
    position = car.position() - heading * back + Vec3{0, up, 0};
    rotation = lookRotation(target - position, {0, 1, 0});
}

bool VehicleCamera::pullsTrailer(const SceneObject& vehicle) {
    const std::uint64_t version = vehicle.scene().structureVersion();
    // Must come before hitches_ is read: the list holds plain pointers, which a change to the
    // scene's structure can leave dangling. Only the list is cached; whether a trailer is coupled
    // is asked on every call.
    if (&vehicle != hitchesOf_ || version != hitchesVersion_) {
        hitches_.clear();
        findHitches(vehicle);
        hitchesOf_ = &vehicle;
        hitchesVersion_ = version;
    }
    return std::any_of(hitches_.begin(), hitches_.end(),
                       [](const TrailerHitch* h) { return h->coupledTrailer(); });
}

void VehicleCamera::findHitches(const SceneObject& o) {
    if (const auto* hitch = o.find<TrailerHitch>()) hitches_.push_back(hitch);
    for (const SceneObject* child : o.children()) findHitches(*child);
}

void VehicleCamera::snapToVehicle() {
    const VehicleController* v = followed();
    if (!v) return;
    coupledShare_ = pullsTrailer(v->object()) ? 1.0f : 0.0f;
    Vec3 p;
    Quat r;
    followPose(*v, p, r);
    object().setPose(p, r);
}

void VehicleCamera::lateUpdate() {
    const VehicleController* v = followed();
    if (!v) return;
    const float dt = engine().time().deltaTime;
    const float coupled = pullsTrailer(v->object()) ? 1.0f : 0.0f;
    coupledShare_ += (coupled - coupledShare_) * easeFactor(coupledRate, dt);
    Vec3 goal;
    Quat look;
    followPose(*v, goal, look);
    const Vec3 position = lerp(object().position(), goal, easeFactor(followRate, dt));
    const Vec3 target = v->object().position() + Vec3{0, lookHeight, 0};
    // The rotation from followPose() suits the goal point, which the camera may not have reached
    // yet, so the look is worked out again from where it will stand this frame.
    look = lookRotation(target - position, {0, 1, 0});
    object().setPose(position, nlerp(object().rotation(), look, easeFactor(turnRate, dt)));
}

}  // namespace engine

TC_COMPONENT(engine::VehicleCamera, "VehicleCamera") {
    type.order(100)
        .field("followedVehicle", &engine::VehicleCamera::followedVehicle)
        .field("followHeight", &engine::VehicleCamera::followHeight)
        .field("followDistance", &engine::VehicleCamera::followDistance)
        .field("followRate", &engine::VehicleCamera::followRate)
        .field("turnRate", &engine::VehicleCamera::turnRate)
        .field("lookHeight", &engine::VehicleCamera::lookHeight)
        .field("distanceOffset", &engine::VehicleCamera::distanceOffset)
        .field("heightOffset", &engine::VehicleCamera::heightOffset)
        .field("coupledDistance", &engine::VehicleCamera::coupledDistance)
        .field("coupledHeight", &engine::VehicleCamera::coupledHeight)
        .field("coupledRate", &engine::VehicleCamera::coupledRate);
}
