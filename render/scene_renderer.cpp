#include "render/scene_renderer.hpp"

#include <cstddef>

#include <epoxy/gl.h>

#include "render/gpu_mesh.hpp"
#include "render/shaders.hpp"

namespace render {

namespace {

const glm::vec3 kSunDirection = glm::normalize(glm::vec3(-0.4f, 0.8f, -0.35f));
const glm::vec3 kSkyColor{0.36f, 0.58f, 0.9f};
const glm::vec3 kFogColor{0.72f, 0.8f, 0.88f};

}  // namespace

SceneRenderer::SceneRenderer()
    : shapes_("shape", kShapeVertexShader, kShapeFragmentShader),
      shadows_("shadow", kShadowVertexShader, kShadowFragmentShader),
      sky_("sky", kSkyVertexShader, kSkyFragmentShader) {
    glGenVertexArrays(1, &skyVertexArray_);
    for (std::size_t s = 0; s < kSolidCount; ++s) upload(static_cast<Solid>(s), solids_[s]);
}

SceneRenderer::~SceneRenderer() {
    for (GpuSolid& g : solids_) release(g);
    for (GpuSolid& g : models_) release(g);
    glDeleteVertexArrays(1, &skyVertexArray_);
}

void SceneRenderer::release(GpuSolid& g) {
    glDeleteBuffers(1, &g.vertexBuffer);
    glDeleteBuffers(1, &g.indexBuffer);
    glDeleteBuffers(1, &g.instanceBuffer);
    glDeleteVertexArrays(1, &g.vertexArray);
}

void SceneRenderer::upload(Solid solid, GpuSolid& gpu) {
    const MeshData mesh = buildSolid(solid);
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          bufferOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          bufferOffset(offsetof(Vertex, normal)));
    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    glGenBuffers(1, &gpu.instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
    instanceAttributes();
    glBindVertexArray(0);
}

FrameStats SceneRenderer::draw(const SceneView& view, int width, int height, float time) {
    FrameStats stats;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);  // a clear writes depth only through the mask
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glClearColor(kFogColor.r, kFogColor.g, kFogColor.b, 1);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const ViewCamera& camera = view.camera();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // The solids are closed and wound outward; in the engine's left-handed frame their
    // outward faces come out clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    shapes_.use();
    shapes_.set("uViewProjection", camera.projection * camera.view);
    shapes_.set("uCameraPosition", camera.position);
    shapes_.set("uSunDirection", kSunDirection);
    shapes_.set("uSkyColor", kSkyColor);
    shapes_.set("uFogColor", kFogColor);
    shapes_.set("uFogStart", camera.farClip * 0.3f);
    shapes_.set("uFogEnd", camera.farClip);
    shapes_.set("uTime", time);
    glVertexAttrib4f(kMaterialAttribute, 1, 1, 1, 1);  // the solids: the instance's colour
    for (const DrawGroup* group : view.groups()) {
        shapes_.set("uPattern", group->pattern);
        stats.drawCalls += drawInstances(*group);
        stats.instances += group->instances.size();
    }
    stats.drawCalls += drawShadows(view);
    glDisable(GL_CULL_FACE);
    // The sky last, only where no shape was drawn: the software renderer shades each pixel once.
    drawSky(camera);
    ++stats.drawCalls;
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    return stats;
}

// Planar shadows: every shape that stands up from the ground, flattened onto it along the
// sun's rays and blended darker. The stencil lets each pixel darken once however many shadows
// overlap there; the polygon offset keeps them above the ground they lie on.
int SceneRenderer::drawShadows(const SceneView& view) {
    if (view.casters().empty()) return 0;
    const ViewCamera& camera = view.camera();
    constexpr float kHeight = 0.04f;  // over the roads, which lie 0.02 above the ground
    const glm::vec3 l = kSunDirection;
    glm::mat4 onto(1);
    onto[1] = glm::vec4(-l.x / l.y, 0, -l.z / l.y, 0);
    onto[3] = glm::vec4(l.x / l.y * kHeight, kHeight, l.z / l.y * kHeight, 1);
    shadows_.use();
    shadows_.set("uViewProjection", camera.projection * camera.view);
    shadows_.set("uOntoGround", onto);
    shadows_.set("uCameraPosition", camera.position);
    shadows_.set("uFogStart", camera.farClip * 0.3f);
    shadows_.set("uFogEnd", camera.farClip);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glDisable(GL_CULL_FACE);  // flattened, a solid's faces may turn either way
    int calls = 0;
    for (const DrawGroup* group : view.casters()) calls += drawInstances(*group);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return calls;
}

void SceneRenderer::drawSky(const ViewCamera& camera) {
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    sky_.use();
    sky_.set("uInverseViewProjection", glm::inverse(camera.projection * camera.view));
    sky_.set("uSunDirection", kSunDirection);
    sky_.set("uSkyColor", kSkyColor);
    sky_.set("uFogColor", kFogColor);
    glBindVertexArray(skyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

int SceneRenderer::drawInstances(const DrawGroup& group) {
    GpuSolid& gpu =
        group.model ? modelMesh(*group.model) : solids_[static_cast<std::size_t>(group.solid)];
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceBuffer);
    const std::size_t bytes = group.instances.size() * sizeof(Instance);
    // The buffer grows to the largest frame's need and is refilled in place after that.
    if (group.instances.size() > gpu.instanceCapacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), group.instances.data(),
                     GL_DYNAMIC_DRAW);
        gpu.instanceCapacity = group.instances.size();
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), group.instances.data());
    }
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.instances.size()));
    return 1;
}

}  // namespace render
