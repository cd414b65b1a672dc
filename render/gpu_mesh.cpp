/*
 * Describes an Instance to OpenGL as consecutive four-float attributes, since one attribute holds
 * no more than four.
 */
#include "render/gpu_mesh.hpp"

#include <epoxy/gl.h>

#include "render/scene_view.hpp"

namespace render {

namespace {
constexpr GLuint kFirstInstanceAttribute = 2;
// Rounds down, so Instance has to stay a whole number of vec4s.
constexpr GLuint kInstanceVec4s = sizeof(Instance) / sizeof(glm::vec4);
}  // namespace

const void* bufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void instanceAttributes(std::size_t firstByte) {
    for (GLuint i = 0; i < kInstanceVec4s; ++i) {
        const GLuint at = kFirstInstanceAttribute + i;
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              bufferOffset(firstByte + i * sizeof(glm::vec4)));
        // Moves on once per instance, not per vertex.
        glVertexAttribDivisor(at, 1);
    }
}

}  // namespace render
