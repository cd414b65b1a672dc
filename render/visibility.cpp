/*
 * Picks what to draw by testing a bounding sphere around each shape. select turns the matrix into
 * planes, tests every instance against them and the draw distance, ranks the survivors and copies
 * them into kept_. used_ points into kept_, so groups() and instanceCount() describe the last
 * select, and those pointers hold only until the next one.
 */
#include "render/visibility.hpp"

#include <algorithm>
#include <limits>

namespace render {

Sphere boundsOf(const glm::mat4& model) {
    // The squared column lengths add up to the stretched box's squared diagonal: sides of 2, 4 and
    // 4 give 36, so the radius is 3. This holds while the columns are perpendicular.
    const float diagonal = glm::length(glm::vec3(model[0])) * glm::length(glm::vec3(model[0])) +
                           glm::length(glm::vec3(model[1])) * glm::length(glm::vec3(model[1])) +
                           glm::length(glm::vec3(model[2])) * glm::length(glm::vec3(model[2]));
    return {glm::vec3(model[3]), 0.5f * std::sqrt(diagonal)};
}

std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    // glm indexes by column first, so a row is gathered across the columns. Each plane is one
    // bound of -w <= x, y, z <= w.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<glm::vec4, 6> planes{row3 + row0, row3 - row0, row3 + row1,
                                    row3 - row1, row3 + row2, row3 - row2};
    // Unit normals make the plane test a distance that can be compared with a radius; the floor
    // avoids dividing by zero.
    for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    return planes;
}

bool touchesFrustum(const std::array<glm::vec4, 6>& planes, const Sphere& sphere) {
    return std::all_of(planes.begin(), planes.end(), [&](const glm::vec4& p) {
        // A centre 2 outside a plane still passes with radius 3, but not with radius 1.
        return glm::dot(glm::vec3(p), sphere.centre) + p.w >= -sphere.radius;
    });
}

namespace {

struct Ranked {
    float key;
    const Instance* instance;
};

// Nearest first; scenery the rest stands on after everything, the widest last.
float rankOf(const Sphere& s, glm::vec3 eye) {
    if (s.radius > VisibleSet::kBackdropRadius) return 1e9f + s.radius;
    return glm::length(s.centre - eye);
}

}  // namespace

void VisibleSet::select(const std::vector<const DrawGroup*>& groups,
                        const glm::mat4& viewProjection, glm::vec3 eye, float drawDistance) {
    const std::array<glm::vec4, 6> planes = frustumPlanes(viewProjection);
    const bool ordered = drawDistance >= 0;
    kept_.resize(groups.size());
    std::vector<float> groupRank(groups.size(), std::numeric_limits<float>::max());
    std::vector<Ranked> ranked;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        DrawGroup& kept = kept_[g];
        kept.solid = groups[g]->solid;
        kept.pattern = groups[g]->pattern;
        kept.model = groups[g]->model;
        kept.instances.clear();
        ranked.clear();
        for (const Instance& instance : groups[g]->instances) {
            const Sphere s = boundsOf(instance.model);
            if (!touchesFrustum(planes, s)) continue;
            // Measured to the near side: a centre 130 away with radius 40 counts as 90.
            if (ordered && glm::length(s.centre - eye) - s.radius > drawDistance) continue;
            ranked.push_back({ordered ? rankOf(s, eye) : 0, &instance});
        }
        if (ordered)
            std::sort(ranked.begin(), ranked.end(),
                      [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
        for (const Ranked& r : ranked) kept.instances.push_back(*r.instance);
        // After sorting, the front key is the group's nearest shape.
        if (!ranked.empty()) groupRank[g] = ranked.front().key;
    }
    used_.clear();
    for (const DrawGroup& g : kept_)
        if (!g.instances.empty()) used_.push_back(&g);
    if (ordered)
        std::stable_sort(used_.begin(), used_.end(), [&](const DrawGroup* a, const DrawGroup* b) {
            // kept_ has an entry for every input group, even an empty one, so a pointer's offset
            // in it is also the index into groupRank.
            return groupRank[static_cast<std::size_t>(a - kept_.data())] <
                   groupRank[static_cast<std::size_t>(b - kept_.data())];
        });
}

std::size_t VisibleSet::instanceCount() const {
    std::size_t n = 0;
    for (const DrawGroup* g : used_) n += g->instances.size();
    return n;
}

}  // namespace render
