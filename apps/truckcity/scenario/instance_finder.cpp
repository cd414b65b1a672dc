/*
 * Turns a class name into a live component by looking up the registered type, trying the reference
 * that class publishes, and then walking the scenes. Overrides given at construction are consulted
 * before the registered reference on each lookup. Nothing found is cached, so a scene change or a
 * destroyed object is noticed by the next call.
 */
#include "apps/truckcity/scenario/instance_finder.hpp"

#include "apps/truckcity/scenario/outcome.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"

namespace scenario {

namespace {

// A published reference can outlast its scene or point at an object about to go; such a component
// is turned down, and `find` searches the scenes instead.
bool inPlay(engine::Engine& engine, const engine::Component& c) {
    const engine::Scene* scene = &c.scene();
    return !c.object().destroyPending() &&
           (scene == engine.activeScene() || scene == &engine.persistentScene());
}

void collect(const engine::Scene& scene, const engine::TypeInfo& type,
             std::vector<engine::Component*>& out, bool firstOnly) {
    forEachObject(scene, [&](engine::SceneObject& object) {
        // The walk cannot be cut short, so once something is found the remaining objects are
        // visited but skipped. One object may still add several matches, which is why `find` takes
        // the front one.
        if (object.destroyPending() || (firstOnly && !out.empty())) return;
        for (const auto& c : object.components())
            if (type.isInstance(*c)) out.push_back(c.get());
    });
}

}  // namespace

InstanceFinder::InstanceFinder(const std::vector<PublishedInstance>& extra) {
    // When a class name is listed twice, the later entry wins.
    for (const PublishedInstance& p : extra) published_[p.className] = p.read;
}

const engine::TypeInfo& InstanceFinder::componentClass(std::string_view name) {
    if (const engine::TypeInfo* type = engine::TypeRegistry::global().find(name)) return *type;
    throw LineError("there is no component class named '" + std::string(name) + "'");
}

engine::Component* InstanceFinder::find(engine::Engine& engine,
                                        const engine::TypeInfo& type) const {
    auto published = type.published;
    // An override replaces the registered reader entirely; an empty one leaves just the scene
    // search.
    if (auto it = published_.find(type.name); it != published_.end()) published = it->second;
    if (published)
        if (engine::Component* c = published(engine); c && inPlay(engine, *c)) return c;
    std::vector<engine::Component*> found;
    if (engine::Scene* scene = engine.activeScene()) collect(*scene, type, found, true);
    if (found.empty()) collect(engine.persistentScene(), type, found, true);
    return found.empty() ? nullptr : found.front();
}

engine::Component& InstanceFinder::get(engine::Engine& engine, std::string_view className) const {
    const engine::TypeInfo& type = componentClass(className);
    if (engine::Component* c = find(engine, type)) return *c;
    const engine::Scene* scene = engine.activeScene();
    throw LineError(
        "no live " + type.name + " component in " +
        (scene ? "scene " + scene->name() : std::string("the game: no scene is loaded")));
}

std::vector<engine::Component*> InstanceFinder::all(engine::Engine& engine,
                                                    const engine::TypeInfo& type) {
    std::vector<engine::Component*> found;
    if (engine::Scene* scene = engine.activeScene()) collect(*scene, type, found, false);
    collect(engine.persistentScene(), type, found, false);
    return found;
}

}  // namespace scenario
