/*
 * Keeps an offscreen colour texture and depth buffer for the scene, then draws that texture
 * stretched over another framebuffer. bind comes first and leaves the target bound, so the caller
 * must bind the destination again before present. An OpenGL context has to be current throughout,
 * the destructor included.
 */
#include "render/scaled_target.hpp"

#include <epoxy/gl.h>

#include "render/shaders.hpp"

namespace render {

ScaledTarget::ScaledTarget() : stretch_("stretch", kStretchVertexShader, kStretchFragmentShader) {
    // Stays empty, as the stretch is given no vertex attributes, but a core profile won't draw
    // without one bound.
    glGenVertexArrays(1, &vertexArray_);
}

ScaledTarget::~ScaledTarget() {
    release();
    glDeleteVertexArrays(1, &vertexArray_);
}

void ScaledTarget::release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    // Zero tells bind there is no target, and OpenGL ignores it on a repeated delete.
    framebuffer_ = color_ = depth_ = 0;
}

void ScaledTarget::bind(int width, int height) {
    if (width != width_ || height != height_ || !framebuffer_) {
        release();
        width_ = width;
        height_ = height;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter wants mipmaps, and this texture has a single level.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void ScaledTarget::present(int width, int height) {
    glViewport(0, 0, width, height);
    // The stretch must cover every pixel, whatever depth or blending state the scene left.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    stretch_.use();
    stretch_.set("uPicture", 0);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace render
