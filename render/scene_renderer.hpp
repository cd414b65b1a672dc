#pragma once
// Draws a gathered scene view with OpenGL: the sky, then one instanced draw call per group
// of shapes that share a solid and a pattern (or a model), lit by one sun and fading into fog
// toward the camera's far clip plane. Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context.

#include <array>
#include <memory>
#include <vector>

#include "render/gl_program.hpp"
#include "render/scene_view.hpp"

namespace render {

struct FrameStats {
    int drawCalls = 0;
    std::size_t instances = 0;
};

class SceneRenderer {
public:
    // Throws render::GlError when a shader does not build on this context.
    SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Draws into the bound framebuffer's `width` x `height` pixels; `time` moves the water.
    FrameStats draw(const SceneView& view, int width, int height, float time);

private:
    struct GpuSolid {
        unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
        int indexCount = 0;
        std::size_t instanceCapacity = 0;
    };
    void upload(Solid solid, GpuSolid& gpu);
    static void release(GpuSolid& gpu);
    // The model's mesh on the GPU, uploaded the first time it is drawn (model_meshes.cpp).
    GpuSolid& modelMesh(const Model& model);
    void drawSky(const ViewCamera& camera);
    int drawShadows(const SceneView& view);
    // Fills the solid's instance buffer with the group's instances and draws them.
    int drawInstances(const DrawGroup& group);

    GlProgram shapes_;
    GlProgram shadows_;
    GlProgram sky_;
    unsigned skyVertexArray_ = 0;
    std::array<GpuSolid, kSolidCount> solids_{};
    std::vector<GpuSolid> models_;  // by the model's index in its library
};

}  // namespace render
