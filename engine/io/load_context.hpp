#pragma once
// Inside the loader: what both of its passes share. The first pass (scene_objects.cpp) builds
// the objects and their components from the file, templates expanded; the second
// (scene_fields.cpp) fills the components' fields, now that every object a reference may
// name exists. Only the loader includes this.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/io/asset_index.hpp"
#include "engine/io/json_tree.hpp"
#include "engine/io/scene_loader.hpp"

namespace engine::sceneio {

// Which object, component and field a problem is about.
struct Where {
    Where(std::string o = {}, std::string c = {}, std::string f = {}, int i = -1)
        : object(std::move(o)), component(std::move(c)), field(std::move(f)), index(i) {}
    std::string object;
    std::string component;
    std::string field;
    int index = -1;
};

// A component made by the first pass, with the parts of the file that set its fields: more
// than one when an object overrides a component of its template, the last one winning.
struct PendingComponent {
    Component* component = nullptr;
    std::string objectPath;
    std::vector<const JsonValue*> layers;
};

struct LoadContext {
    LoadContext(Scene& s, std::string f, const SceneLoadOptions& o)
        : scene(s), file(std::move(f)), options(o), assets(o.contentDir) {}

    // Past kMaxProblems the file is hopeless (templates repeat one mistake many thousands of
    // times): one last problem says so and the building stops.
    void problem(const JsonValue* at, const Where& where, std::string message) {
        if (problems.size() > kMaxProblems) return;
        if (problems.size() == kMaxProblems) {
            message = "more than " + std::to_string(kMaxProblems) +
                      " problems; the loader stops here, mend these first";
            runaway = true;
        }
        if (at) firstProblemAt.try_emplace(at, problems.size());
        problems.push_back({file, at ? at->line : 0, at ? at->column : 0, where.object,
                            where.component, where.field, where.index, std::move(message)});
    }

    // A part of a template is checked again for every object that uses it. When `at` already
    // has its problem, this says it again for `where`'s object without working out the message
    // (and its "did you mean"), and is true; the two are later told as one, "also at".
    bool repeatProblemAt(const JsonValue* at, const Where& where) {
        const auto first = firstProblemAt.find(at);
        if (first == firstProblemAt.end()) return false;
        if (problems.size() >= kMaxProblems) return true;
        SceneProblem again = problems[first->second];
        again.object = where.object;
        problems.push_back(std::move(again));
        return true;
    }
    static constexpr std::size_t kMaxProblems = 100'000;

    Scene& scene;
    std::string file;
    const SceneLoadOptions& options;
    AssetIndex assets;
    std::vector<SceneProblem> problems;
    std::map<const JsonValue*, std::size_t> firstProblemAt;
    std::map<std::string, const JsonValue*> templates;
    // Templates found to reach themselves: said once, and used by no object.
    std::set<std::string> selfUsingTemplates;
    std::vector<PendingComponent> pending;
    int declaredLevels = 0;  // 0: the scene does not say
    std::size_t objectCount = 0;
    // Every layer and child entry the expansion handles, so that templates that multiply
    // their layers stop long before the memory runs out.
    std::size_t expansionWork = 0;
    // Set when the objects run away (too deep, too many): building stops there, said once.
    bool runaway = false;
};

inline constexpr int kMaxObjectDepth = 48;
// The expansion's work allowed per object of the limit: a real scene does a few per object.
inline constexpr std::size_t kExpansionWorkPerObject = 16;

// Before the first pass: templates that use themselves, said once each.
void checkTemplateCycles(LoadContext& ctx);

// First pass: the objects of the file's "objects" list and everything below them.
void buildObjects(LoadContext& ctx, const JsonValue& objects);
// Second pass: every field of every component, its references resolved.
void fillFields(LoadContext& ctx);

// Messages quote what the file said: 2.5, "yes", true, null, a list, an object.
std::string quoted(const JsonValue& v);
bool isComment(const std::string& key);
// " (did you mean 'x'?)" or nothing.
std::string suggestion(std::string_view wrong, const std::vector<std::string_view>& candidates);

}  // namespace engine::sceneio
