#pragma once
// Which live component a scenario means by a class name.
//
// The game publishes one component per class through a static member (`instance`,
// `Instance`, `instacne`), and each such class says so when it registers (`.published`). A
// class name then means, in this order:
//   1. the published component, when the class publishes one and the reference is live;
//   2. otherwise the first live component of that class in the loaded scene (objects in
//      file order, depth first), then in the objects that live for the whole run.
// `VehicleController` publishes the vehicle package's current controller, the one whose
// start step ran last.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "apps/truckcity/scenario/run_options.hpp"

namespace engine {
class Component;
class Engine;
class Scene;
class SceneObject;
struct TypeInfo;
}  // namespace engine

namespace scenario {

// Calls `visit` for every object of the scene, parents before children, in file order.
template <class Visit>
void forEachObject(const engine::Scene& scene, Visit&& visit);

class InstanceFinder {
public:
    // `extra` adds to (or replaces) what the registered classes publish, for tests.
    explicit InstanceFinder(const std::vector<PublishedInstance>& extra);

    // The registered class; throws LineError naming the class when nothing is registered
    // under that name.
    static const engine::TypeInfo& componentClass(std::string_view name);

    // The component a class name means (see above); nullptr when the scene has none.
    engine::Component* find(engine::Engine& engine, const engine::TypeInfo& type) const;
    // As find, but throws LineError "no live CLASS component in scene X".
    engine::Component& get(engine::Engine& engine, std::string_view className) const;

    // Every live component of the class, the loaded scene's first.
    static std::vector<engine::Component*> all(engine::Engine& engine,
                                               const engine::TypeInfo& type);

private:
    std::unordered_map<std::string, std::function<engine::Component*(const engine::Engine&)>>
        published_;
};

}  // namespace scenario

#include "engine/core/scene.hpp"

namespace scenario {

namespace detail {
template <class Visit>
void visitTree(engine::SceneObject& object, Visit& visit) {
    visit(object);
    for (engine::SceneObject* child : object.children()) visitTree(*child, visit);
}
}  // namespace detail

template <class Visit>
void forEachObject(const engine::Scene& scene, Visit&& visit) {
    for (engine::SceneObject* root : scene.roots()) detail::visitTree(*root, visit);
}

// `object` and everything below it, parents before children.
template <class Visit>
void forEachBelow(engine::SceneObject& object, Visit&& visit) {
    detail::visitTree(object, visit);
}

}  // namespace scenario
