#include "render/scene_renderer.hpp"

#include <cstddef>

#include <epoxy/gl.h>

#include "render/generated_textures.hpp"
#include "render/gpu_mesh.hpp"
#include "render/shaders.hpp"

namespace render {

namespace {

const glm::vec3 kSkyColor{0.36f, 0.58f, 0.9f};
const glm::vec3 kFogColor{0.72f, 0.8f, 0.88f};
constexpr int kDetailTextureSize = 256;
constexpr std::uint32_t kDetailSeed = 1919;
// How far beyond the view's slice toward the sun a shape may stand and still cast into it.
constexpr float kShadowReach = 80;
constexpr GLint kDetailUnit = 0, kShadowUnit = 1;
constexpr int kSkyCells = 24 * 16;  // as the sky's vertex shader lays them out

glm::vec3 cameraAxis(const ViewCamera& camera, int row) {
    return {camera.view[0][row], camera.view[1][row], camera.view[2][row]};
}

// The fog closes in at the draw distance, where the shapes stop, or at the far clip plane.
float fogEnd(const ViewCamera& camera, const RenderQuality& quality) {
    return std::min(camera.farClip, quality.drawDistance);
}
float fogStart(const ViewCamera& camera, const RenderQuality& quality) {
    return fogEnd(camera, quality) * 0.3f;
}
float fogInverseRange(const ViewCamera& camera, const RenderQuality& quality) {
    return 1.0f / std::max(fogEnd(camera, quality) * 0.7f, 1e-3f);
}

}  // namespace

SceneRenderer::SceneRenderer()
    : quality_(renderQualityFor(3)),
      casters_("shadow caster", kShadowCasterVertexShader, kShadowCasterFragmentShader),
      sky_("sky", kSkyVertexShader, kSkyFragmentShader),
      sun_("sun", kSunVertexShader, kSunFragmentShader),
      particleProgram_("particle", kParticleVertexShader, kParticleFragmentShader) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    contextScale_ = renderScaleFor(renderer ? renderer : "");
    glGenVertexArrays(1, &skyVertexArray_);
    glGenBuffers(1, &instanceBuffer_);
    for (std::size_t s = 0; s < kSolidCount; ++s) upload(static_cast<Solid>(s), solids_[s]);
    detailTexture_ = uploadSurfaceDetail(makeSurfaceDetail(kDetailTextureSize, kDetailSeed));
    glGenVertexArrays(1, &particleVertexArray_);
    glBindVertexArray(particleVertexArray_);
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    for (GLuint at = 0; at < 2; ++at) {
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              bufferOffset(at * sizeof(glm::vec4)));
        glVertexAttribDivisor(at, 1);
    }
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    for (GpuSolid& g : solids_) release(g);
    for (GpuSolid& g : models_) release(g);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteVertexArrays(1, &particleVertexArray_);
    glDeleteTextures(1, &detailTexture_);
    glDeleteVertexArrays(1, &skyVertexArray_);
}

void SceneRenderer::release(GpuSolid& g) {
    glDeleteBuffers(1, &g.vertexBuffer);
    glDeleteBuffers(1, &g.indexBuffer);
    glDeleteVertexArrays(1, &g.vertexArray);
}

void SceneRenderer::setQuality(const RenderQuality& quality) {
    const int mapSize = shadowMapSizeFor(quality);
    if (mapSize != (shadowMap_ ? shadowMap_->size() : 0))
        shadowMap_ = mapSize > 0 ? std::make_unique<ShadowMap>(mapSize) : nullptr;
    if (quality.maxParticles == 0) particles_.clear();
    quality_ = quality;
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
    glBindVertexArray(0);
}

// Built when first needed: a frame uses a handful of the patterns, at one shadow quality.
GlProgram& SceneRenderer::shapeProgram(int pattern, bool shadows) {
    auto& slot = shapePrograms_[{pattern, shadows}];
    if (!slot)
        slot = std::make_unique<GlProgram>("shape", kShapeVertexShader, kShapeFragmentShader,
                                           shapeDefines(pattern, shadows));
    return *slot;
}

FrameStats SceneRenderer::draw(const SceneView& view, int width, int height, float time) {
    FrameStats stats = beginFrame(view, width, height, time);
    stats.drawCalls += present();
    return stats;
}

FrameStats SceneRenderer::beginFrame(const SceneView& view, int width, int height, float time) {
    presentPending_ = false;
    if (quality_.renderScale >= 1) return drawScene(view, width, height, time);
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (!scaled_) scaled_ = std::make_unique<ScaledTarget>();
    const int scaledWidth =
        std::max(1, static_cast<int>(static_cast<float>(width) * quality_.renderScale));
    const int scaledHeight =
        std::max(1, static_cast<int>(static_cast<float>(height) * quality_.renderScale));
    scaled_->bind(scaledWidth, scaledHeight);
    FrameStats stats = drawScene(view, scaledWidth, scaledHeight, time);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glFlush();  // handed over: the software renderer's threads start on it now
    presentPending_ = true;
    presentWidth_ = width;
    presentHeight_ = height;
    return stats;
}

// The stretch reads the smaller picture, so this is where a software renderer's caller waits.
int SceneRenderer::present() {
    if (!presentPending_) return 0;
    presentPending_ = false;
    scaled_->present(presentWidth_, presentHeight_);
    return 1;
}

FrameStats SceneRenderer::drawScene(const SceneView& view, int width, int height, float time) {
    FrameStats stats;
    const ViewCamera& camera = view.camera();
    stats.instances = view.instanceCount();
    inView_.select(view.groups(), camera.projection * camera.view, camera.position,
                   fogEnd(camera, quality_));
    stats.drawnInstances = inView_.instanceCount();
    glm::mat4 sunSpace(1);
    if (shadowMap_) {
        sunSpace = sunViewProjection(camera, kTowardSun, quality_.shadowDistance, kShadowReach,
                                     shadowMap_->size());
        castingShadows_.select(view.casters(), sunSpace, glm::vec3(0), -1);
    } else {
        castingShadows_.select({}, sunSpace, glm::vec3(0), -1);
    }
    const bool recast = shadowMap_ && shadowMap_->needsCasting(sunSpace, castingShadows_.groups());
    uploadInstances(recast);
    if (recast) {
        stats.shadowsCast = true;
        GLint target = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        stats.drawCalls += castShadows(sunSpace);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    const glm::mat4 sunToTexture = clipToTexture() * sunSpace;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);  // a clear writes depth only through the mask
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // The fog's colour where neither a shape nor the sky above the horizon will be drawn.
    glClearColor(kFogColor.r, kFogColor.g, kFogColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    stats.drawCalls += drawShapes(camera, time, sunToTexture);
    // The sky after the shapes, only where none was drawn: each pixel is shaded once.
    stats.drawCalls += drawSky(camera);
    stats.drawCalls += drawParticles(view, time);
    stats.particles = particles_.count();
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    return stats;
}

// The sun's depth picture of what stands up from the ground. Back faces only: a lit face then
// never compares against itself (no acne) and needs no depth offset, so the shadow starts
// right at a shape's foot (no gap beneath it); the ground casts nothing.
int SceneRenderer::castShadows(const glm::mat4& sunSpace) {
    shadowMap_->beginCasting();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    casters_.use();
    casters_.set("uSunViewProjection", sunSpace);
    int calls = 0;
    for (const DrawGroup* group : castingShadows_.groups()) calls += drawInstances(*group);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glCullFace(GL_BACK);
    return calls;
}

int SceneRenderer::drawShapes(const ViewCamera& camera, float time, const glm::mat4& sunToTexture) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The solids are closed and wound outward; in the engine's left-handed frame their
    // outward faces come out clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0 + kDetailUnit);
    glBindTexture(GL_TEXTURE_2D, detailTexture_);
    const bool shadows = shadowMap_ != nullptr;
    if (shadowMap_) {
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    }
    glVertexAttrib4f(kMaterialAttribute, 1, 1, 1, 1);  // the solids: the instance's colour
    int calls = 0;
    for (const DrawGroup* group : inView_.groups()) {
        GlProgram& p = shapeProgram(group->pattern, shadows);
        p.use();
        p.set("uViewProjection", camera.projection * camera.view);
        p.set("uCameraPosition", camera.position);
        p.set("uCameraForward", cameraAxis(camera, 2));
        p.set("uSunDirection", kTowardSun);
        p.set("uSkyColor", kSkyColor);
        p.set("uFogColor", kFogColor);
        p.set("uFogStart", fogStart(camera, quality_));
        p.set("uFogInverseRange", fogInverseRange(camera, quality_));
        p.set("uTime", time);
        p.set("uDetail", kDetailUnit);
        if (shadows) {
            p.set("uShadowMap", kShadowUnit);
            p.set("uSunSpace", sunToTexture);
            p.set("uShadowReach", quality_.shadowDistance);
        }
        calls += drawInstances(*group);
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    return calls;
}

int SceneRenderer::drawSky(const ViewCamera& camera) {
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    sky_.use();
    sky_.set("uInverseViewProjection", glm::inverse(camera.projection * camera.view));
    sky_.set("uSunDirection", kTowardSun);
    sky_.set("uSkyColor", kSkyColor);
    sky_.set("uFogColor", kFogColor);
    glBindVertexArray(skyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, kSkyCells * 6);
    return 1 + drawSun(camera);
}

// The disc where the sun stands, when it is ahead of the camera; behind what stands before it.
int SceneRenderer::drawSun(const ViewCamera& camera) {
    const glm::vec4 clip =
        camera.projection * camera.view * glm::vec4(camera.position + kTowardSun, 1);
    if (clip.w <= 0) return 0;
    constexpr float kAngularRadius = 0.035f;  // radians, a little larger than the real sun
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    sun_.use();
    sun_.set("uSunCentre", glm::vec2(clip) / clip.w);
    sun_.set("uSunRadius",
             glm::vec2(camera.projection[0][0], camera.projection[1][1]) *
                 (kAngularRadius / std::max(glm::dot(glm::vec3(camera.view[0][2], camera.view[1][2],
                                                               camera.view[2][2]),
                                                     kTowardSun),
                                            0.05f)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
    return 1;
}

// After the sky, blended over it and the shapes, behind what stands in front of them.
int SceneRenderer::drawParticles(const SceneView& view, float time) {
    // After a gap (pictures a few seconds apart, a paused game) the last two seconds are played
    // in short steps, so the smoke stands as it would have.
    constexpr float kStep = 1.0f / 30, kLongestGap = 2;
    const float dt =
        lastTime_ < 0 || time < lastTime_ ? 0 : std::min(time - lastTime_, kLongestGap);
    lastTime_ = time;
    const int steps = static_cast<int>(dt / kStep);
    for (int i = 0; i < steps; ++i) particles_.step(view.effects(), kStep, quality_.maxParticles);
    particles_.step(view.effects(), dt - static_cast<float>(steps) * kStep, quality_.maxParticles);
    const ViewCamera& camera = view.camera();
    const std::vector<ParticleInstance>& drawn = particles_.instances(camera.position);
    if (drawn.empty()) return 0;
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    particleProgram_.use();
    particleProgram_.set("uViewProjection", camera.projection * camera.view);
    particleProgram_.set("uCameraRight", cameraAxis(camera, 0));
    particleProgram_.set("uCameraUp", cameraAxis(camera, 1));
    particleProgram_.set("uCameraPosition", camera.position);
    particleProgram_.set("uCameraForward", cameraAxis(camera, 2));
    particleProgram_.set("uFogStart", fogStart(camera, quality_));
    particleProgram_.set("uFogInverseRange", fogInverseRange(camera, quality_));
    glBindVertexArray(particleVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drawn.size() * sizeof(ParticleInstance)),
                 drawn.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(drawn.size()));
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return 1;
}

// Every instance of the frame goes up in one buffer, filled once: the software renderer waits
// for its queued drawing to finish before a buffer that drawing reads is written again.
void SceneRenderer::uploadInstances(bool withCasters) {
    frameInstances_.clear();
    firstInstance_.clear();
    for (const VisibleSet* set : {&castingShadows_, &inView_}) {
        if (set == &castingShadows_ && !withCasters) continue;
        for (const DrawGroup* group : set->groups()) {
            firstInstance_[group] = frameInstances_.size();
            frameInstances_.insert(frameInstances_.end(), group->instances.begin(),
                                   group->instances.end());
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frameInstances_.size() * sizeof(Instance)),
                 frameInstances_.data(), GL_STREAM_DRAW);
}

// OpenGL ES 3.0 has no first-instance argument: the instance attributes point at the group.
int SceneRenderer::drawInstances(const DrawGroup& group) {
    const GpuSolid& gpu =
        group.model ? modelMesh(*group.model) : solids_[static_cast<std::size_t>(group.solid)];
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    instanceAttributes(firstInstance_.at(&group) * sizeof(Instance));
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.instances.size()));
    return 1;
}

}  // namespace render
