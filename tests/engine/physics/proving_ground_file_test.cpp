// content/scenes/ProvingGround.json, loaded through engine/io, is the scene the other tests
// build in code, and drives the same.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/type_registry.hpp"
#include "proving_ground.hpp"

using namespace physicstest;

namespace {

struct LoadedProvingGround : ProvingGround {
    // The path argument picks the base constructor that goes through the loader, not the one that
    // takes a build function.
    LoadedProvingGround() : ProvingGround(std::filesystem::path(TC_SOURCE_DIR) / "content") {}
};

void describeComponents(const engine::SceneObject& o, std::vector<std::string>& out);

// Turns a field into text that can be compared between two scenes. Object and component references
// become paths, since the pointers themselves differ from scene to scene, and a null one becomes
// "none".
std::string describe(const engine::FieldValue& v) {
    if (const auto* f = std::get_if<float>(&v)) return std::to_string(*f);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const auto* p = std::get_if<engine::Vec3>(&v))
        return std::to_string(p->x) + "," + std::to_string(p->y) + "," + std::to_string(p->z);
    if (const auto* o = std::get_if<engine::SceneObject*>(&v)) return *o ? (*o)->path() : "none";
    if (const auto* c = std::get_if<engine::Component*>(&v))
        return *c ? (*c)->object().path() : "none";
    // Only the length of a list is compared, not which components it holds.
    if (const auto* l = std::get_if<std::vector<engine::Component*>>(&v))
        return std::to_string(l->size()) + " entries";
    // A new field type needs a branch above before its values can be told apart.
    return "?";
}

// Every object (path, tag, active flag, local pose) and every engine component's fields.
std::vector<std::string> describeScene(const engine::Scene& s) {
    std::vector<std::string> out;
    std::vector<const engine::SceneObject*> todo(s.roots().begin(), s.roots().end());
    while (!todo.empty()) {
        const engine::SceneObject* o = todo.back();
        todo.pop_back();
        const engine::Vec3 p = o->localPosition();
        out.push_back(o->path() + " tag=" + o->tag + " active=" + (o->activeSelf() ? "1" : "0") +
                      " at " + describe(engine::FieldValue{p}));
        describeComponents(*o, out);
        for (const engine::SceneObject* c : o->children()) todo.push_back(c);
    }
    // The walk takes objects off the end of a stack, so sorting makes the result independent of
    // the order of roots, children and components. Duplicate lines stay and still count.
    std::sort(out.begin(), out.end());
    return out;
}

void describeComponents(const engine::SceneObject& o, std::vector<std::string>& out) {
    for (const auto& c : o.components()) {
        const engine::TypeInfo& type = c->type();
        // The test's own listeners, and the looks that only the window draws.
        if (type.name.rfind("Test", 0) == 0 || type.name == "Shape") continue;
        for (const engine::FieldInfo& f : type.fields)
            out.push_back(o.path() + " " + type.name + "." + f.name + "=" + describe(f.get(*c)));
    }
}

}  // namespace

TEST(ProvingGroundFile, HoldsTheSceneTheTestsBuildInCode) {
    ProvingGround built;
    LoadedProvingGround loaded;
    // No frame has been run here, so the scenes are compared as they were set up, before physics
    // moves the truck.
    EXPECT_EQ(describeScene(loaded.scene()), describeScene(built.scene()));
}

TEST(ProvingGroundFile, TheTruckDrivesThroughItsGates) {
    LoadedProvingGround g;
    TriggerLog& log = g.truck().addComponent<TriggerLog>();
    g.settle();
    // Gate4 is centred at 120 and 2 deep, so it ends at 121. With the origin at 140 the chassis'
    // rear is at about 137.5, clear of it, and the last exit is logged.
    g.driveTo(140);
    EXPECT_EQ(log.folded(),
              (std::vector<std::string>{"enter:Gate1", "stay:Gate1", "exit:Gate1", "enter:Gate2",
                                        "stay:Gate2", "exit:Gate2", "enter:Gate3", "stay:Gate3",
                                        "exit:Gate3", "enter:Gate4", "stay:Gate4", "exit:Gate4"}));
    // driveTo runs no frame after releasing the throttle, so this is still the full-throttle
    // speed.
    EXPECT_NEAR(g.controller().speedKmh(), g.controller().maxSpeed, 1);
}
