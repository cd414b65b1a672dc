/*
 * Collects the solid boxes under the scene's "City" root once, as oriented boxes with world
 * bounds, and files their indices in a grid over the ground. A sight query turns the line from eye
 * to target into a range of cells, passes boxes by on their bounds and runs the exact test on the
 * rest. The camera check asks this last, after the picture and the distance, and words the first
 * obstacle it finds. The boxes hold plain pointers to scene objects, so the scene must outlive
 * them.
 */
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

// Walks the tree parent first, then children in order. That order becomes the box index, which
// decides which building counts as the first one met.
void addSolidBoxes(const engine::SceneObject& object,
                   std::vector<const engine::SceneObject*>& out) {
    if (const auto* box = object.find<engine::BoxCollider>(); box && !box->isTrigger())
        out.push_back(&object);
    for (const engine::SceneObject* child : object.children()) addSolidBoxes(*child, out);
}

// A street block's width or so: a line of sight of kFarthestSight crosses a few cells, each
// holding a few buildings.
constexpr float kCellMetres = 16;
constexpr std::size_t kMostCells = 1 << 16;  // a larger city gets larger cells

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
        // A mirrored object has a negative scale; the slab test and the bounds both need half
        // sizes that are not negative.
        box.half = absolute(scale(o->lossyScale(), collider.size())) * 0.5f;
        // Each turned half axis adds its absolute share to the bounds. With halves of 4 and 2
        // along x and z, turned 45 degrees about y, the reach along x is 2.83 + 1.41 = 4.24.
        const engine::Vec3 reach = absolute(box.rotation.rotate({box.half.x, 0, 0})) +
                                   absolute(box.rotation.rotate({0, box.half.y, 0})) +
                                   absolute(box.rotation.rotate({0, 0, box.half.z}));
        box.min = box.center - reach;
        box.max = box.center + reach;
        box.object = o;
        boxes_.push_back(box);
    }
    fillGrid();
}

void CityBuildings::fillGrid() {
    if (boxes_.empty()) return;
    cityMin_ = boxes_.front().min;
    cityMax_ = boxes_.front().max;
    for (const Box& box : boxes_) {
        cityMin_ = {std::min(cityMin_.x, box.min.x), std::min(cityMin_.y, box.min.y),
                    std::min(cityMin_.z, box.min.z)};
        cityMax_ = {std::max(cityMax_.x, box.max.x), std::max(cityMax_.y, box.max.y),
                    std::max(cityMax_.z, box.max.z)};
    }
    const float width = cityMax_.x - cityMin_.x, depth = cityMax_.z - cityMin_.z;
    // Reads `cell_` at each call, so the loop below sees the doubled size. The extra cell takes
    // the far edge: 32 m at 16 m a cell gives 3 cells.
    const auto along = [&](float extent) { return std::floor(extent / cell_) + 1; };
    cell_ = kCellMetres;
    columns_ = rows_ = 1;  // a city without bounds is one cell
    // The sides double until the grid fits: 8000 m square needs 501 x 501 cells at 16 m, too many,
    // and 251 x 251 = 63001 at 32 m, which fits.
    if (std::isfinite(width) && std::isfinite(depth)) {
        while (along(width) * along(depth) > static_cast<float>(kMostCells)) cell_ *= 2;
        columns_ = static_cast<std::size_t>(along(width));
        rows_ = static_cast<std::size_t>(along(depth));
    }
    cells_.assign(columns_ * rows_, {});
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // Never empty here, since every box lies within the city bounds just gathered from the
        // boxes.
        const CellRange r = *cellsOver(boxes_[i].min, boxes_[i].max);
        for (std::size_t row = r.firstRow; row <= r.lastRow; ++row)
            for (std::size_t column = r.firstColumn; column <= r.lastColumn; ++column)
                cells_[row * columns_ + column].push_back(i);
    }
}

std::optional<CityBuildings::CellRange> CityBuildings::cellsOver(engine::Vec3 low,
                                                                 engine::Vec3 high) const {
    if (boxes_.empty() || high.x < cityMin_.x || low.x > cityMax_.x || high.z < cityMin_.z ||
        low.z > cityMax_.z)
        return std::nullopt;
    // A point that is no number stands nowhere in particular: every cell, as without a grid.
    if (std::isnan(low.x) || std::isnan(low.z) || std::isnan(high.x) || std::isnan(high.z))
        return CellRange{0, columns_ - 1, 0, rows_ - 1};
    const auto cellOf = [&](float v, float origin, std::size_t count) -> std::size_t {
        const float index = std::floor((v - origin) / cell_);
        // Written as a negation so that an index that is no number also lands in cell 0;
        // converting it or a negative one to an unsigned integer would be undefined.
        if (!(index > 0)) return 0;
        return index < static_cast<float>(count - 1) ? static_cast<std::size_t>(index) : count - 1;
    };
    return CellRange{cellOf(low.x, cityMin_.x, columns_), cellOf(high.x, cityMin_.x, columns_),
                     cellOf(low.z, cityMin_.z, rows_), cellOf(high.z, cityMin_.z, rows_)};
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
        // The stretch hardly moves along this axis, so dividing would blow up: it either stays
        // between the two faces throughout or misses the box.
        if (std::fabs(steps[axis]) < 1e-6f) {
            if (std::fabs(starts[axis]) > halves[axis]) return false;
            continue;
        }
        // Fractions of the stretch at which it crosses the two faces. From -10 with a step of 20
        // and a half size of 2, it is inside from 0.4 to 0.6.
        float t0 = (-halves[axis] - starts[axis]) / steps[axis];
        float t1 = (halves[axis] - starts[axis]) / steps[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The box is met only where the spans of all three axes overlap within 0 to 1. An eye
        // inside the box keeps `enter` at 0 and so counts as meeting it.
        if (enter > leave) return false;
    }
    return true;
}

const engine::SceneObject* CityBuildings::between(engine::Vec3 eye, engine::Vec3 target) const {
    const engine::Vec3 low{std::min(eye.x, target.x), std::min(eye.y, target.y),
                           std::min(eye.z, target.z)};
    const engine::Vec3 high{std::max(eye.x, target.x), std::max(eye.y, target.y),
                            std::max(eye.z, target.z)};
    const std::optional<CellRange> r = cellsOver(low, high);
    if (!r) return nullptr;
    std::size_t first = boxes_.size();  // the lowest index met so far
    for (std::size_t row = r->firstRow; row <= r->lastRow; ++row)
        for (std::size_t column = r->firstColumn; column <= r->lastColumn; ++column)
            for (const std::size_t i : cells_[row * columns_ + column]) {
                // A box can be listed in several cells; stopping at `first` also avoids testing
                // again the one already met.
                if (i >= first) break;  // a cell lists its boxes in rising order
                const Box& box = boxes_[i];
                // The grid knows only x and z, so this is where boxes wholly above or below the
                // line drop out.
                if (box.max.x < low.x || box.min.x > high.x || box.max.y < low.y ||
                    box.min.y > high.y || box.max.z < low.z || box.min.z > high.z)
                    continue;
                if (meets(box, eye, target)) first = i;
            }
    return first < boxes_.size() ? boxes_[first].object : nullptr;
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
    // Called only on failure, so a clear view builds no text.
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
