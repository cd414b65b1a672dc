#pragma once
// Draws a gathered scene view with OpenGL: the sun's shadow map of what stands up from the
// ground, then what is in view nearest first, one instanced draw call per group of shapes that
// share a solid and a pattern (each pattern its own short shader) or a model, lit by the sun,
// shaded where its shadow map says so and fading into fog toward the camera's far clip plane; the
// sky and its sun where nothing was drawn; then the particles. Needs a current OpenGL 3.3 core or
// OpenGL ES 3.0 context.

#include <array>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/gl_program.hpp"
#include "render/particles.hpp"
#include "render/render_quality.hpp"
#include "render/scaled_target.hpp"
#include "render/scene_view.hpp"
#include "render/shadow_map.hpp"
#include "render/visibility.hpp"

namespace render {

struct FrameStats {
    int drawCalls = 0;
    std::size_t instances = 0;  // the shapes gathered, drawn or not
    std::size_t drawnInstances = 0;
    std::size_t particles = 0;
    bool shadowsCast = false;  // the shadow map was drawn again (else the last one still held)
};

class SceneRenderer {
public:
    // Throws render::GlError when a shader does not build on this context.
    SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // What the next frames spend (the device's tier, or the flat look); the level's tier by
    // default.
    void setQuality(const RenderQuality& quality);
    const RenderQuality& quality() const { return quality_; }
    // The render scale this context's renderer gets (see renderScaleFor).
    float contextRenderScale() const { return contextScale_; }

    // Draws into the bound framebuffer's `width` x `height` pixels; `time` moves the water
    // and the particles.
    FrameStats draw(const SceneView& view, int width, int height, float time);
    // The same in two steps, for a caller with work of its own (the UI) to do while the scene
    // is drawn: a software renderer's threads draw the scene once it is handed over, and its
    // caller waits for them at the first look at the picture. beginFrame hands the scene over
    // (into the smaller picture where the renderer draws one); present puts it into the bound
    // framebuffer and returns its draw calls.
    FrameStats beginFrame(const SceneView& view, int width, int height, float time);
    int present();

private:
    struct GpuSolid {
        unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    void upload(Solid solid, GpuSolid& gpu);
    static void release(GpuSolid& gpu);
    // The model's mesh on the GPU, uploaded the first time it is drawn (model_meshes.cpp).
    GpuSolid& modelMesh(const Model& model);
    GlProgram& shapeProgram(int pattern, bool shadows);
    // The frame's instances in view, and the casters' when the shadow map is drawn again.
    void uploadInstances(bool withCasters);
    int castShadows(const glm::mat4& sunSpace);
    int drawShapes(const ViewCamera& camera, float time, const glm::mat4& sunToTexture);
    int drawSky(const ViewCamera& camera);
    int drawSun(const ViewCamera& camera);
    int drawParticles(const SceneView& view, float time);
    // Draws the group's instances, uploaded with the frame's.
    int drawInstances(const DrawGroup& group);

    FrameStats drawScene(const SceneView& view, int width, int height, float time);

    RenderQuality quality_;
    float contextScale_ = 1;
    std::unique_ptr<ScaledTarget> scaled_;
    std::map<std::pair<int, bool>, std::unique_ptr<GlProgram>> shapePrograms_;
    GlProgram casters_;
    GlProgram sky_;
    GlProgram sun_;
    GlProgram particleProgram_;
    unsigned skyVertexArray_ = 0;
    unsigned particleVertexArray_ = 0, particleBuffer_ = 0;
    unsigned detailTexture_ = 0;
    std::unique_ptr<ShadowMap> shadowMap_;
    std::array<GpuSolid, kSolidCount> solids_{};
    std::vector<GpuSolid> models_;  // by the model's index in its library
    unsigned instanceBuffer_ = 0;
    std::vector<Instance> frameInstances_;
    std::unordered_map<const DrawGroup*, std::size_t> firstInstance_;
    VisibleSet inView_;
    VisibleSet castingShadows_;
    ParticleSystem particles_;
    float lastTime_ = -1;
    bool presentPending_ = false;
    int presentWidth_ = 0, presentHeight_ = 0;
};

}  // namespace render
