#include "render/scene_view.hpp"

#include <algorithm>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/media/camera.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/shape.hpp"

namespace render {

namespace {

glm::vec3 toGlm(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}
glm::quat toGlm(engine::Quat q) {
    return {q.w, q.x, q.y, q.z};
}

int patternIndex(const std::string& pattern) {
    const auto& names = engine::Shape::patterns();
    const auto it = std::find(names.begin(), names.end(), pattern);
    return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}

// A wheel is drawn where its collider says it is (turned, sprung and spinning), not at its
// mount.
void poseOf(const engine::SceneObject& object, std::uint8_t kinds, glm::vec3& position,
            glm::quat& rotation) {
    const auto* wheel = kinds & kWheelKind ? object.find<engine::WheelCollider>() : nullptr;
    if (wheel && wheel->enabled()) {
        position = toGlm(wheel->worldPosition());
        rotation = toGlm(wheel->worldRotation());
        return;
    }
    position = toGlm(object.position());
    rotation = toGlm(object.rotation());
}

// The highest point of a unit solid stretched by `model` (a plane has no height of its own).
float topOf(const glm::mat4& model, Solid solid) {
    float top = -1e30f;
    const float half = solid == Solid::Plane ? 0.0f : 0.5f;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-half, half})
            for (float z : {-0.5f, 0.5f}) top = std::max(top, (model * glm::vec4(x, y, z, 1)).y);
    return top;
}

}  // namespace

SceneView::SceneView() {
    for (std::size_t s = 0; s < kSolidCount; ++s) casters_[s].solid = static_cast<Solid>(s);
    for (std::size_t s = 0; s < kSolidCount; ++s)
        for (std::size_t p = 0; p < kPatternCount; ++p) {
            DrawGroup& g = all_[s * kPatternCount + p];
            g.solid = static_cast<Solid>(s);
            g.pattern = static_cast<int>(p);
        }
}

void SceneView::gather(const engine::Scene* scene, float aspect) {
    for (DrawGroup& g : all_) g.instances.clear();
    for (DrawGroup& g : casters_) g.instances.clear();
    for (auto& g : modelGroups_) g->instances.clear();
    for (auto& g : modelCasters_) g->instances.clear();
    used_.clear();
    usedCasters_.clear();
    effects_.clear();
    camera_ = ViewCamera{};
    chooseCamera(scene, aspect);
    const glm::mat4 clip = camera_.projection * camera_.view;
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec4 row = glm::row(clip, static_cast<int>(i)), w = glm::row(clip, 3);
        frustum_[2 * i] = w + row;
        frustum_[2 * i + 1] = w - row;
    }
    if (scene) {
        for (const engine::SceneObject* root : scene->roots())
            if (root->activeSelf()) gatherObject(*root);
    }
    dressVehicles();
    for (const DrawGroup& g : all_)
        if (!g.instances.empty()) used_.push_back(&g);
    for (const DrawGroup& g : casters_)
        if (!g.instances.empty()) usedCasters_.push_back(&g);
    for (const auto& g : modelGroups_)
        if (!g->instances.empty()) used_.push_back(g.get());
    for (const auto& g : modelCasters_)
        if (!g->instances.empty()) usedCasters_.push_back(g.get());
    effects_.classifyWheels(used_);
}

// Each vehicle's exhaust stack and brake lamps, drawn and shadowed as its own shapes are.
void SceneView::dressVehicles() {
    const auto box = static_cast<std::size_t>(Solid::Box);
    const auto cylinder = static_cast<std::size_t>(Solid::Cylinder);
    for (const VehicleEffects& v : effects_.vehicles) {
        std::vector<Instance>& boxes = all_[box * kPatternCount].instances;
        std::vector<Instance>& cylinders = all_[cylinder * kPatternCount].instances;
        const std::size_t firstBox = boxes.size(), firstCylinder = cylinders.size();
        dressVehicle(v, boxes, cylinders);
        casters_[box].instances.insert(casters_[box].instances.end(),
                                       boxes.begin() + static_cast<std::ptrdiff_t>(firstBox),
                                       boxes.end());
        casters_[cylinder].instances.insert(
            casters_[cylinder].instances.end(),
            cylinders.begin() + static_cast<std::ptrdiff_t>(firstCylinder), cylinders.end());
    }
}

std::size_t SceneView::instanceCount() const {
    std::size_t n = 0;
    for (const DrawGroup* g : used_) n += g->instances.size();
    return n;
}

void SceneView::gatherObject(const engine::SceneObject& object) {
    const std::uint8_t kinds = kinds_.of(object);
    effects_.notice(object, kinds);
    glm::vec3 position;
    glm::quat rotation;
    bool posed = false;
    for (const auto& component : object.components()) {
        if (!(kinds & kShapeKind)) break;  // none of them is drawn
        const auto* shape = dynamic_cast<const engine::Shape*>(component.get());
        if (!shape || !shape->enabled()) continue;
        if (!posed) {
            poseOf(object, kinds, position, rotation);
            posed = true;
        }
        const glm::vec3 scale = toGlm(object.lossyScale());
        const glm::vec3 size = scale * glm::max(toGlm(shape->size), glm::vec3(1e-3f));
        glm::mat4 m = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
        m = glm::scale(m, scale);
        m = glm::translate(m, toGlm(shape->center));
        m = m * glm::mat4_cast(toGlm(engine::Quat::euler(shape->rotation)));
        // A flat shape (a plane) keeps a sliver of thickness, so its normal survives.
        m = glm::scale(m, glm::max(toGlm(shape->size), glm::vec3(1e-3f)));
        engine::TextureOffset offset{};
        if (const auto* r = kinds & kRendererKind ? object.find<engine::Renderer>() : nullptr)
            offset = r->drawnMaterial().mainTextureOffset;
        const auto solid = static_cast<std::size_t>(solidOf(shape->kind));
        const auto pattern = static_cast<std::size_t>(patternIndex(shape->pattern));
        const Instance instance{
            m, glm::vec4(toGlm(shape->color), std::max(0.01f, shape->patternScale)),
            glm::vec4(toGlm(shape->patternColor), 0), glm::vec4(size, 0),
            glm::vec4(offset.x, offset.y, 0, 0)};
        const bool casts = topOf(m, static_cast<Solid>(solid)) > kShadowMinimumTop;
        if (!shape->model.empty() && addModel(shape->model, m, instance, casts)) continue;
        all_[solid * kPatternCount + pattern].instances.push_back(instance);
        if (casts) casters_[solid].instances.push_back(instance);
    }
    for (const engine::SceneObject* child : object.children())
        if (child->activeSelf()) gatherObject(*child);
}

// Models are the detailed part of a frame: the thousand roofs and shop fronts of the city are
// most of its triangles, and most stand behind the camera. One wholly out of view (with room
// for the shadow it throws into view) is not drawn; the solids keep the draw as it was.
bool SceneView::inView(const glm::mat4& box) const {
    const glm::vec3 centre(box[3]);
    // Half the box's three edges end to end: at least as far as its farthest corner.
    const float radius = 0.5f * (glm::length(glm::vec3(box[0])) + glm::length(glm::vec3(box[1])) +
                                 glm::length(glm::vec3(box[2])));
    const float shadow = std::max(0.0f, centre.y + radius);  // a shadow falls about as far
    for (const glm::vec4& plane : frustum_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w <
            -(radius + shadow) * glm::length(glm::vec3(plane)))
            return false;
    return true;
}

bool SceneView::addModel(const std::string& name, const glm::mat4& box, Instance instance,
                         bool casts) {
    const Model* model = models_ ? models_->find(name) : nullptr;
    if (!model) return false;
    if (!inView(box)) return true;
    while (modelGroups_.size() <= model->index) {
        modelGroups_.push_back(std::make_unique<DrawGroup>());
        modelCasters_.push_back(std::make_unique<DrawGroup>());
    }
    // The model's own box stretched onto the shape's unit box: it fills what the solid would.
    const glm::vec3 extent = glm::max(model->high - model->low, glm::vec3(1e-3f));
    instance.model = box * glm::scale(glm::mat4(1), 1.0f / extent) *
                     glm::translate(glm::mat4(1), -(model->low + model->high) * 0.5f);
    instance.size = glm::vec4(glm::vec3(instance.size) / extent, 0);
    for (auto* groups : {&modelGroups_, &modelCasters_}) (*groups)[model->index]->model = model;
    modelGroups_[model->index]->instances.push_back(instance);
    if (casts) modelCasters_[model->index]->instances.push_back(instance);
    return true;
}

void SceneView::chooseCamera(const engine::Scene* scene, float aspect) {
    const engine::Camera* best = scene ? engine::viewCamera(*scene) : nullptr;
    const engine::SceneObject* from =
        best ? &best->object() : (scene ? scene->findPath("Main Camera") : nullptr);
    float fov = 60;
    if (best) {
        camera_.nearClip = best->drawnNearClip();
        camera_.farClip = best->drawnFarClip();
        fov = best->drawnFieldOfView();
        camera_.fromScene = true;
    }
    glm::quat rotation{1, 0, 0, 0};
    if (from) {
        camera_.position = toGlm(from->position());
        rotation = toGlm(from->rotation());
    }
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    // The engine's frame is left-handed: x right, y up, z ahead.
    camera_.view = glm::lookAtLH(camera_.position, camera_.position + forward, up);
    camera_.projection = glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 0.01f),
                                               camera_.nearClip, camera_.farClip);
}

}  // namespace render
