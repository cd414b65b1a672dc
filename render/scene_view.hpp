#pragma once
// What one frame shows of a scene, gathered without touching it or the GPU: the camera the
// scene makes current, and every shown shape grouped by solid and pattern, one instance each,
// so that a group is one draw call however many objects share it.

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "render/component_kinds.hpp"
#include "render/effect_sources.hpp"
#include "render/meshes.hpp"
#include "render/model_library.hpp"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace render {

inline constexpr std::size_t kPatternCount = 7;  // as engine::Shape::patterns() lists them

// One shape on screen, as the vertex shader reads it.
struct Instance {
    glm::mat4 model;
    glm::vec4 color;         // rgb, and the pattern's repeat in metres
    glm::vec4 patternColor;  // rgb, unused
    glm::vec4 size;          // the shape's size in metres (after the object's scale), unused
    glm::vec4 offset;        // the material's texture offset (xy), unused
};

struct DrawGroup {
    Solid solid = Solid::Box;
    int pattern = 0;               // index into engine::Shape::patterns()
    const Model* model = nullptr;  // set: the model's mesh is drawn, not the solid
    std::vector<Instance> instances;
};

struct ViewCamera {
    glm::vec3 position{0, 2, -10};
    glm::mat4 view{1};
    glm::mat4 projection{1};
    float nearClip = 0.3f;
    float farClip = 1000;
    bool fromScene = false;  // false: no camera is shown, this is a stand-in
};

class SceneView {
public:
    SceneView();
    // Gathers `scene` (none: an empty view) for a picture of that width / height.
    void gather(const engine::Scene* scene, float aspect);
    // Where the models that shapes name come from; none: every shape is its solid.
    void useModels(ModelLibrary* models) { models_ = models; }

    const ViewCamera& camera() const { return camera_; }
    // Only the groups that have instances this frame.
    const std::vector<const DrawGroup*>& groups() const { return used_; }
    // The shapes that stand up from the ground (their top above kShadowMinimumTop), by solid:
    // what casts a shadow on it.
    const std::vector<const DrawGroup*>& casters() const { return usedCasters_; }
    static constexpr float kShadowMinimumTop = 0.3f;
    std::size_t instanceCount() const;
    // The vehicles, wheels and checkpoints the frame's effects come from.
    const EffectSources& effects() const { return effects_; }

private:
    void gatherObject(const engine::SceneObject& object);
    // Into the model's group (one per model, however many objects show it); false when the
    // shape names no model that can be drawn.
    bool addModel(const std::string& name, const glm::mat4& box, Instance instance, bool casts);
    void chooseCamera(const engine::Scene* scene, float aspect);
    void dressVehicles();

    ViewCamera camera_;
    std::array<DrawGroup, kSolidCount * kPatternCount> all_;
    std::vector<const DrawGroup*> used_;
    std::array<DrawGroup, kSolidCount> casters_;
    std::vector<const DrawGroup*> usedCasters_;
    EffectSources effects_;
    // The view's six clip planes (xyz inward, w the offset): models wholly outside are left out.
    std::array<glm::vec4, 6> frustum_{};
    bool inView(const glm::mat4& box) const;
    ModelLibrary* models_ = nullptr;
    ComponentKinds kinds_;
    // By the model's index in the library; pointers stay put as models are added.
    std::vector<std::unique_ptr<DrawGroup>> modelGroups_, modelCasters_;
};

}  // namespace render
