#pragma once
// A picture smaller than the window that the scene is drawn into, then stretched over the
// window: on a software renderer every pixel costs, and two thirds of the width and
// height is less than half the pixels. The UI is drawn after, at the window's size.

#include "render/gl_program.hpp"

namespace render {

class ScaledTarget {
public:
    ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;
    ~ScaledTarget();

    // Makes the target `width` x `height` (kept while the size stays) and draws into it.
    void bind(int width, int height);
    // Stretches the picture over the bound framebuffer's `width` x `height`.
    void present(int width, int height);

private:
    void release();
    GlProgram stretch_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    unsigned vertexArray_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace render
