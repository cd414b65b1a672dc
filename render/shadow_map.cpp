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
    const glm::mat4 box =
        glm::orthoLH_NO(middle.x - radius, middle.x + radius, middle.y - radius, middle.y + radius,
                        middle.z - radius - reach, middle.z + radius);
    return box * turn;
}

glm::mat4 clipToTexture() {
    glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), glm::vec3(0.5f)), glm::vec3(0.5f));
    return m;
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
