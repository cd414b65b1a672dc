#include "game/level/camera_sight.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/text.hpp"
#include "engine/media/camera.hpp"
#include "engine/physics/box_collider.hpp"

namespace game {

namespace {

engine::Vec3 absolute(engine::Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

void addSolidBoxes(const engine::SceneObject& object,
                   std::vector<const engine::SceneObject*>& out) {
    if (const auto* box = object.find<engine::BoxCollider>(); box && !box->isTrigger())
        out.push_back(&object);
    for (const engine::SceneObject* child : object.children()) addSolidBoxes(*child, out);
}

std::string format(engine::Vec3 p) {
    return engine::formatted("(%.1f, %.1f, %.1f)", static_cast<double>(p.x),
                             static_cast<double>(p.y), static_cast<double>(p.z));
}

}  // namespace

CityBuildings::CityBuildings(const engine::Scene& scene) {
    std::vector<const engine::SceneObject*> solid;
    if (const engine::SceneObject* city = scene.findPath("City")) addSolidBoxes(*city, solid);
    for (const engine::SceneObject* o : solid) {
        const auto& collider = o->get<engine::BoxCollider>();
        Box box;
        box.rotation = o->rotation();
        box.center = o->position() + box.rotation.rotate(scale(o->lossyScale(), collider.center()));
        box.half = absolute(scale(o->lossyScale(), collider.size())) * 0.5f;
        const engine::Vec3 reach = absolute(box.rotation.rotate({box.half.x, 0, 0})) +
                                   absolute(box.rotation.rotate({0, box.half.y, 0})) +
                                   absolute(box.rotation.rotate({0, 0, box.half.z}));
        box.min = box.center - reach;
        box.max = box.center + reach;
        box.object = o;
        boxes_.push_back(box);
    }
}

// The slab test in the box's own frame, over the stretch from a to b.
bool CityBuildings::meets(const Box& box, engine::Vec3 a, engine::Vec3 b) {
    const engine::Quat toBox = box.rotation.inverse();
    const engine::Vec3 from = toBox.rotate(a - box.center);
    const engine::Vec3 along = toBox.rotate(b - a);
    float enter = 0, leave = 1;
    const float starts[3] = {from.x, from.y, from.z};
    const float steps[3] = {along.x, along.y, along.z};
    const float halves[3] = {box.half.x, box.half.y, box.half.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(steps[axis]) < 1e-6f) {
            if (std::fabs(starts[axis]) > halves[axis]) return false;
            continue;
        }
        float t0 = (-halves[axis] - starts[axis]) / steps[axis];
        float t1 = (halves[axis] - starts[axis]) / steps[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

const engine::SceneObject* CityBuildings::between(engine::Vec3 eye, engine::Vec3 target) const {
    const engine::Vec3 low{std::min(eye.x, target.x), std::min(eye.y, target.y),
                           std::min(eye.z, target.z)};
    const engine::Vec3 high{std::max(eye.x, target.x), std::max(eye.y, target.y),
                            std::max(eye.z, target.z)};
    for (const Box& box : boxes_) {
        if (box.max.x < low.x || box.min.x > high.x || box.max.y < low.y || box.min.y > high.y ||
            box.max.z < low.z || box.min.z > high.z)
            continue;
        if (meets(box, eye, target)) return box.object;
    }
    return nullptr;
}

engine::Vec3 bodyCentre(const engine::SceneObject& vehicle) {
    const auto* box = vehicle.find<engine::BoxCollider>();
    if (!box) return vehicle.position();
    return vehicle.position() +
           vehicle.rotation().rotate(scale(vehicle.lossyScale(), box->center()));
}

std::optional<std::string> sightProblem(const engine::Camera& camera, engine::Vec3 target,
                                        const CityBuildings& city, float aspect) {
    const engine::Vec3 eye = camera.object().position();
    const auto seen = [&] {
        return camera.object().path() + " at " + format(eye) + " facing " +
               format(camera.object().rotation().rotate({0, 0, 1})) + ", the vehicle at " +
               format(target);
    };
    if (!camera.inPicture(target, aspect)) return seen() + ": the point lies outside the picture";
    if ((target - eye).length() > kFarthestSight)
        return seen() + ": the point is too far away to make out";
    if (const engine::SceneObject* wall = city.between(eye, target))
        return seen() + ": " + wall->path() + " stands between";
    return std::nullopt;
}

}  // namespace game
