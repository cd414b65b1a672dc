// The models' meshes on the GPU: one vertex array each, its instance attributes pointed at the
// frame's instances when drawn, as the solids' are, so a model's group is one instanced draw
// call through the shape shader.

#include <cstddef>

#include <epoxy/gl.h>

#include "render/gpu_mesh.hpp"
#include "render/scene_renderer.hpp"

namespace render {

SceneRenderer::GpuSolid& SceneRenderer::modelMesh(const Model& model) {
    if (models_.size() <= model.index) models_.resize(model.index + 1);
    GpuSolid& gpu = models_[model.index];
    if (gpu.vertexArray != 0) return gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(model.vertices.size() * sizeof(ModelVertex)),
                 model.vertices.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint at, GLint floats, std::size_t offset) {
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, floats, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                              bufferOffset(offset));
    };
    attribute(0, 3, offsetof(ModelVertex, position));
    attribute(1, 3, offsetof(ModelVertex, normal));
    attribute(kMaterialAttribute, 4, offsetof(ModelVertex, material));
    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(model.indices.size() * sizeof(std::uint32_t)),
                 model.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(model.indices.size());
    glBindVertexArray(0);
    return gpu;
}

}  // namespace render
