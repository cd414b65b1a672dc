#include "render/shadow_map.hpp"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

namespace render {

std::array<glm::vec3, 8> viewSliceCorners(const ViewCamera& camera, float distance) {
    const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
    const float along = (std::min(distance, camera.farClip) - camera.nearClip) /
                        std::max(camera.farClip - camera.nearClip, 1e-3f);
    std::array<glm::vec3, 8> corners{};
    std::size_t i = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec4 n = inverse * glm::vec4(x, y, -1, 1);
            const glm::vec4 f = inverse * glm::vec4(x, y, 1, 1);
            const glm::vec3 nearPoint = glm::vec3(n) / n.w, farPoint = glm::vec3(f) / f.w;
            corners[i++] = nearPoint;
            // Depth ahead of the camera grows evenly along each ray from near to far plane.
            corners[i++] = nearPoint + (farPoint - nearPoint) * along;
        }
    return corners;
}

glm::mat4 sunViewProjection(const ViewCamera& camera, glm::vec3 towardSun, float distance,
                            float reach, int mapSize) {
    const std::array<glm::vec3, 8> corners = viewSliceCorners(camera, distance);
    glm::vec3 centre(0);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    float radius = 0;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius);  // a size that does not flicker with rounding as the camera turns
    const glm::vec3 sun = glm::normalize(towardSun);
    const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The engine's frame is left-handed, as the camera's is.
    const glm::mat4 turn = glm::lookAtLH(glm::vec3(0), -sun, up);
    glm::vec3 middle = glm::vec3(turn * glm::vec4(centre, 1));
    const float texel = 2 * radius / static_cast<float>(std::max(mapSize, 1));
    middle.x = std::floor(middle.x / texel) * texel;
    middle.y = std::floor(middle.y / texel) * texel;
    middle.z = std::floor(middle.z / texel) * texel;  // a texel more on the far side makes up
    const glm::mat4 box =
        glm::orthoLH_NO(middle.x - radius, middle.x + radius, middle.y - radius, middle.y + radius,
                        middle.z - radius - reach, middle.z + radius + texel);
    return box * turn;
}

glm::mat4 clipToTexture() {
    glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), glm::vec3(0.5f)), glm::vec3(0.5f));
    return m;
}

float shadowTexelSize(const glm::mat4& sunSpace, int mapSize) {
    // The box is a turn and an even scale of 1 / radius across: its first row's length.
    const float across = glm::length(glm::vec3(sunSpace[0][0], sunSpace[1][0], sunSpace[2][0]));
    return 2 / std::max(across * static_cast<float>(mapSize), 1e-6f);
}

namespace {

// How far a corner of the unit solid moves when its placement goes from `a` to `b`, at most.
float cornerShift(const glm::mat4& a, const glm::mat4& b) {
    const glm::mat4 d = b - a;
    return glm::length(glm::vec3(d[3])) +
           0.5f * (glm::length(glm::vec3(d[0])) + glm::length(glm::vec3(d[1])) +
                   glm::length(glm::vec3(d[2])));
}

}  // namespace

bool ShadowCasting::same(const glm::mat4& sunSpace, const std::vector<const DrawGroup*>& casters,
                         float tolerance) const {
    if (!drawn_ || sunSpace != sunSpace_ || casters.size() != groups_.size()) return false;
    std::size_t at = 0;
    for (std::size_t g = 0; g < casters.size(); ++g) {
        const DrawGroup& group = *casters[g];
        if (!(Group{group.solid, group.model, group.instances.size()} == groups_[g])) return false;
        for (const Instance& instance : group.instances)
            if (cornerShift(placements_[at++], instance.model) > tolerance) return false;
    }
    return true;
}

bool ShadowCasting::changed(const glm::mat4& sunSpace, const std::vector<const DrawGroup*>& casters,
                            float tolerance) {
    if (same(sunSpace, casters, tolerance)) return false;
    drawn_ = true;
    sunSpace_ = sunSpace;
    groups_.clear();
    placements_.clear();
    for (const DrawGroup* g : casters) {
        groups_.push_back({g->solid, g->model, g->instances.size()});
        for (const Instance& instance : g->instances) placements_.push_back(instance.model);
    }
    return true;
}

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Float depth: the software renderer compares it as it is, with no unpacking.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    // Linear filtering of a comparing depth texture: each lookup is four comparisons blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::beginCasting() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace render
