#pragma once
// The sun's shadow map: a depth picture of what casts a shadow, seen from the sun, over the
// slice of the camera's view nearest to it. Shapes look up how far the sun's light gets toward
// them in it; the lookups' filtering softens the shadows' edges.

#include <array>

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
// of a `mapSize` map, so shadow edges stand still while the camera moves.
glm::mat4 sunViewProjection(const ViewCamera& camera, glm::vec3 towardSun, float distance,
                            float reach, int mapSize);

// From clip space (-1..1) to the map's texture coordinates and stored depth (0..1).
glm::mat4 clipToTexture();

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

private:
    int size_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
};

}  // namespace render
