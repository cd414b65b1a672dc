#pragma once
// Whether a camera sees the vehicle it is meant to show: the vehicle's centre lies inside the
// picture and no building of the city stands between the camera and it (a camera inside a
// wall counts as one standing between). The campaign's screen check asks it on every frame of
// driving; the scene tests ask it of every view the level scripts show.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/quat.hpp"
#include "engine/math/vec3.hpp"

namespace engine {
class Camera;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

// The buildings of the gameplay scene's city, the solid boxes under its "City" root, taken
// once: they never move. A square grid over the ground holds, for each cell, the boxes whose
// bounds reach into it, so that a line of sight is tested against the boxes along it only.
class CityBuildings {
public:
    explicit CityBuildings(const engine::Scene& scene);

    // The first building (in the city's own order) whose box the straight line from `eye` to
    // `target` meets, or none.
    const engine::SceneObject* between(engine::Vec3 eye, engine::Vec3 target) const;
    std::size_t size() const { return boxes_.size(); }

private:
    struct Box {
        engine::Vec3 center;
        engine::Quat rotation;
        engine::Vec3 half;
        engine::Vec3 min, max;  // bounds along the world axes, to pass most boxes by quickly
        const engine::SceneObject* object;
    };
    struct CellRange {
        std::size_t firstColumn, lastColumn, firstRow, lastRow;
    };
    static bool meets(const Box& box, engine::Vec3 a, engine::Vec3 b);
    void fillGrid();
    // The cells that ground bounds from `low` to `high` reach into; none when they lie
    // beside the whole city.
    std::optional<CellRange> cellsOver(engine::Vec3 low, engine::Vec3 high) const;

    std::vector<Box> boxes_;
    engine::Vec3 cityMin_{}, cityMax_{};           // the bounds of all boxes
    float cell_ = 1;                               // metres along a cell's side
    std::size_t columns_ = 0, rows_ = 0;           // along x, along z
    std::vector<std::vector<std::size_t>> cells_;  // box indices, rising, row after row
};

// The middle of a vehicle's body: the centre of the box collider on its own object, else its
// origin.
engine::Vec3 bodyCentre(const engine::SceneObject& vehicle);

// Metres beyond which a truck is a speck on the screen, however clear the view.
inline constexpr float kFarthestSight = 60;

// What keeps `camera` from seeing `target` in a picture of that aspect (width over height):
// "... outside the picture", "... too far away" or "... stands between"; nothing when it sees
// it.
std::optional<std::string> sightProblem(const engine::Camera& camera, engine::Vec3 target,
                                        const CityBuildings& city, float aspect);

}  // namespace game
