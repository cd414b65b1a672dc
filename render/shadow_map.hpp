#pragma once
// The sun's shadow map: a depth picture of what casts a shadow, seen from the sun, over the
// slice of the camera's view nearest to it. Shapes look up how far the sun's light gets toward
// them in it; the lookups' filtering softens the shadows' edges.

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "render/scene_view.hpp"

namespace render {

// Toward the sun the scenes are lit from: high in the south-west, behind a truck that sets off
// northward.
inline const glm::vec3 kTowardSun = glm::normalize(glm::vec3(-0.45f, 0.75f, -0.4f));

// The eight corners of the camera's view from its near plane to `distance` metres ahead.
std::array<glm::vec3, 8> viewSliceCorners(const ViewCamera& camera, float distance);

// The sun's view and orthographic projection (clip space, -1..1 on each axis) around that
// slice: a box about the slice's bounding sphere, reaching `reach` metres further toward the
// sun for what stands outside the slice and casts into it. Its centre moves in whole texels
// of a `mapSize` map, across and along the sun's light, so shadow edges stand still while the
// camera moves and a camera that hardly moves keeps the very same box.
glm::mat4 sunViewProjection(const ViewCamera& camera, glm::vec3 towardSun, float distance,
                            float reach, int mapSize);

// From clip space (-1..1) to the map's texture coordinates and stored depth (0..1).
glm::mat4 clipToTexture();

// The width of one of a `mapSize` map's texels in metres, for the map that `sunSpace` draws.
float shadowTexelSize(const glm::mat4& sunSpace, int mapSize);

// What the map was last drawn from: the sun's box and where every caster stood. A map drawn
// from the same would be the same map, so a frame where nothing casting moved (the truck at a
// stand, a paused level) keeps the last one and skips the pass. A caster counts as moved once
// any corner of it is `tolerance` metres from where it was drawn: a truck idling at a stand
// shivers by less than a hair, which no texel would show.
class ShadowCasting {
public:
    // True, and remembered as drawn, when `sunSpace` or `casters` differ from the last drawn.
    bool changed(const glm::mat4& sunSpace, const std::vector<const DrawGroup*>& casters,
                 float tolerance);

private:
    struct Group {
        Solid solid;
        const Model* model;
        std::size_t count;
        bool operator==(const Group&) const = default;
    };
    bool same(const glm::mat4& sunSpace, const std::vector<const DrawGroup*>& casters,
              float tolerance) const;
    bool drawn_ = false;
    glm::mat4 sunSpace_{0};
    std::vector<Group> groups_;
    std::vector<glm::mat4> placements_;
};

class ShadowMap {
public:
    explicit ShadowMap(int size);  // a square depth texture of `size` texels a side
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    int size() const { return size_; }
    unsigned texture() const { return texture_; }
    // Draws into the map from here on, cleared to nothing casting; the caller restores the
    // framebuffer and viewport after.
    void beginCasting() const;
    // Whether the map must be drawn again for this frame (see ShadowCasting).
    bool needsCasting(const glm::mat4& sunSpace, const std::vector<const DrawGroup*>& casters) {
        return casting_.changed(sunSpace, casters, kStillTexels * shadowTexelSize(sunSpace, size_));
    }
    // How far, in texels, a caster may shift and still count as standing where it was drawn.
    static constexpr float kStillTexels = 0.25f;

private:
    ShadowCasting casting_;
    int size_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
};

}  // namespace render
