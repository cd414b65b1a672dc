#pragma once
// What one frame shows of a scene, gathered without touching it or the GPU: the camera the
// scene makes current, and every shown shape grouped by solid and pattern, one instance each,
// so that a group is one draw call however many objects share it.

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "render/effect_sources.hpp"
#include "render/meshes.hpp"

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
    int pattern = 0;  // index into engine::Shape::patterns()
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
    void chooseCamera(const engine::Scene* scene, float aspect);
    void dressVehicles();

    ViewCamera camera_;
    std::array<DrawGroup, kSolidCount * kPatternCount> all_;
    std::vector<const DrawGroup*> used_;
    std::array<DrawGroup, kSolidCount> casters_;
    std::vector<const DrawGroup*> usedCasters_;
    EffectSources effects_;
};

}  // namespace render
