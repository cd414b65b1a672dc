// Templates that reach themselves. A template that uses itself, directly through "use" or
// through any child below it, would expand without end, so it is refused before any object
// is built, naming the whole path of uses; objects that use it are left without it.

#include <algorithm>

#include "engine/io/load_context.hpp"

namespace engine::sceneio {

namespace {

// One use: template `from` uses `to`, either itself ("use") or through the child at `via`.
struct Use {
    std::string from;
    std::string to;
    std::string via;  // the child's path inside the template; empty for the template's own use
    const JsonValue* at = nullptr;
};

void collectChildUses(const JsonValue& node, const std::string& from, const std::string& path,
                      std::vector<Use>& uses, int depth) {
    const JsonValue* children = node.find("children");
    if (!children || !children->isArray() || depth >= kMaxObjectDepth) return;
    for (const JsonValue& child : children->items) {
        if (!child.isObject()) continue;
        const JsonValue* name = child.find("name");
        const std::string childName = name && name->isString() ? name->text : "(unnamed)";
        std::string childPath = path;
        if (!childPath.empty()) childPath += '/';
        childPath += childName;
        if (const JsonValue* use = child.find("use"); use && use->isString())
            uses.push_back({from, use->text, childPath, use});
        collectChildUses(child, from, childPath, uses, depth + 1);
    }
}

std::vector<Use> usesOf(const std::string& name, const JsonValue& templ) {
    std::vector<Use> uses;
    if (const JsonValue* use = templ.find("use"); use && use->isString())
        uses.push_back({name, use->text, {}, use});
    collectChildUses(templ, name, {}, uses, 0);
    return uses;
}

std::string describeCycle(const std::vector<const Use*>& cycle) {
    std::string text;
    for (const Use* use : cycle) {
        if (!text.empty()) text += ", ";
        text += "'" + use->from + "'";
        if (!use->via.empty()) text += " (its child '" + use->via + "')";
        text += " uses '" + use->to + "'";
    }
    return text;
}

// Depth-first over the templates; a use that leads back to a template still on the path
// closes a cycle.
class CycleFinder {
public:
    explicit CycleFinder(LoadContext& ctx) : ctx_(ctx) {
        for (const auto& [name, node] : ctx.templates) uses_[name] = usesOf(name, *node);
    }

    void run() {
        for (const auto& [name, node] : ctx_.templates) visit(name);
    }

private:
    enum class Mark { Unseen, OnPath, Done };

    void visit(const std::string& name) {
        if (marks_[name] != Mark::Unseen) return;
        marks_[name] = Mark::OnPath;
        for (const Use& use : uses_[name]) {
            if (!ctx_.templates.contains(use.to)) continue;
            path_.push_back(&use);
            if (marks_[use.to] == Mark::OnPath)
                report(use.to);
            else
                visit(use.to);
            path_.pop_back();
        }
        marks_[name] = Mark::Done;
    }

    void report(const std::string& start) {
        if (ctx_.selfUsingTemplates.contains(start)) return;  // one path for each is enough
        const auto first = std::find_if(path_.begin(), path_.end(),
                                        [&](const Use* u) { return u->from == start; });
        const std::vector<const Use*> cycle(first, path_.end());
        for (const Use* use : cycle) ctx_.selfUsingTemplates.insert(use->from);
        ctx_.problem(path_.back()->at, {"template " + start},
                     "the template '" + start +
                         "' uses itself and would never end: " + describeCycle(cycle));
    }

    LoadContext& ctx_;
    std::map<std::string, std::vector<Use>> uses_;
    std::map<std::string, Mark> marks_;
    std::vector<const Use*> path_;
};

}  // namespace

void checkTemplateCycles(LoadContext& ctx) {
    CycleFinder(ctx).run();
}

}  // namespace engine::sceneio
