#pragma once
// What of a frame's groups is worth drawing: only the shapes that can be in view (inside the
// camera's frustum and its draw distance), nearest first, so that the depth test turns away
// what stands behind them before it is shaded; the groups in the same order, the ground and
// the roads (a few huge shapes) last, since nearly everything stands in front of them.

#include <vector>

#include <glm/glm.hpp>

#include "render/scene_view.hpp"

namespace render {

// A shape's bounding sphere: `model` stretches the unit solid (-0.5..0.5 on each axis).
struct Sphere {
    glm::vec3 centre;
    float radius;
};
Sphere boundsOf(const glm::mat4& model);

// The six planes of `viewProjection`'s clip space, each pointing inward (xyz normal, w offset).
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& viewProjection);
bool touchesFrustum(const std::array<glm::vec4, 6>& planes, const Sphere& sphere);

class VisibleSet {
public:
    // Keeps of `groups` what `viewProjection` sees within `drawDistance` metres of `eye`,
    // nearest first (a negative distance: no limit, no order, as for the sun's view).
    void select(const std::vector<const DrawGroup*>& groups, const glm::mat4& viewProjection,
                glm::vec3 eye, float drawDistance);
    const std::vector<const DrawGroup*>& groups() const { return used_; }
    std::size_t instanceCount() const;

    // A shape wider than this is scenery the rest stands on: drawn after everything else.
    static constexpr float kBackdropRadius = 60;

private:
    std::vector<DrawGroup> kept_;
    std::vector<const DrawGroup*> used_;
};

}  // namespace render
