// First pass of the loader: objects, their transforms and their components, with templates
// expanded. An object is described by layers: the templates it uses (innermost first), then
// what the file writes for it. Later layers override name, tag, active flag and transform;
// children and components add up, except that a child of a later layer with the name of an
// earlier layer's child, or the n-th component of a type matching the n-th of an earlier
// layer, overrides that one instead of adding a new one.

#include <algorithm>

#include "engine/core/type_registry.hpp"
#include "engine/io/load_context.hpp"

namespace engine::sceneio {

namespace {

constexpr int kMaxTemplateChain = 16;

const std::vector<std::string_view> kObjectKeys = {
    "name", "use", "tag", "active", "position", "rotation", "scale", "children", "components"};

std::vector<std::string_view> templateNames(const LoadContext& ctx) {
    std::vector<std::string_view> names;
    for (const auto& [name, node] : ctx.templates) names.push_back(name);
    return names;
}

// The template a layer uses, or nullptr (with a problem when it names none).
const JsonValue* usedTemplate(LoadContext& ctx, const JsonValue& layer, const Where& where) {
    const JsonValue* use = layer.find("use");
    if (!use) return nullptr;
    if (!use->isString()) {
        ctx.problem(use, where, "\"use\" takes a template's name, not " + quoted(*use));
        return nullptr;
    }
    if (ctx.selfUsingTemplates.contains(use->text)) return nullptr;  // said at the template
    auto it = ctx.templates.find(use->text);
    if (it == ctx.templates.end()) {
        if (!ctx.repeatProblemAt(use, where)) {
            ctx.problem(use, where,
                        "there is no template '" + use->text + "'" +
                            suggestion(use->text, templateNames(ctx)));
        }
        return nullptr;
    }
    return it->second;
}

// Counts `amount` of expansion work; past the scene's allowance, says so once and stops the
// building.
bool spend(LoadContext& ctx, std::size_t amount, const JsonValue* at, const Where& where) {
    ctx.expansionWork += amount;
    if (ctx.expansionWork <= ctx.options.maxObjects * kExpansionWorkPerObject) return true;
    ctx.problem(at, where,
                "the templates expand past " +
                    std::to_string(ctx.options.maxObjects * kExpansionWorkPerObject) +
                    " layers and children: templates that override each other's children "
                    "multiply without end");
    ctx.runaway = true;
    return false;
}

// The layers written for an object, each preceded by the templates it uses.
std::vector<const JsonValue*> expand(LoadContext& ctx, const std::vector<const JsonValue*>& written,
                                     const Where& where) {
    std::vector<const JsonValue*> layers;
    for (const JsonValue* node : written) {
        std::vector<const JsonValue*> chain{node};
        for (const JsonValue* t = usedTemplate(ctx, *node, where); t;
             t = usedTemplate(ctx, *t, where)) {
            if (chain.size() > kMaxTemplateChain) {
                ctx.problem(node->find("use"), where,
                            "the template '" + node->find("use")->text +
                                "' is used through more than " + std::to_string(kMaxTemplateChain) +
                                " others");
                break;
            }
            chain.push_back(t);
        }
        layers.insert(layers.end(), chain.rbegin(), chain.rend());
    }
    return layers;
}

// The name a layer gives its object, through its templates; empty if none.
std::string nameOf(const LoadContext& ctx, const JsonValue& node) {
    const JsonValue* at = &node;
    for (int i = 0; at && i <= kMaxTemplateChain; ++i) {
        if (const JsonValue* n = at->find("name"); n && n->isString()) return n->text;
        const JsonValue* use = at->find("use");
        if (!use || !use->isString()) return {};
        auto it = ctx.templates.find(use->text);
        at = it == ctx.templates.end() ? nullptr : it->second;
    }
    return {};
}

bool readVec3(LoadContext& ctx, const JsonValue& v, const Where& where, const std::string& key,
              Vec3& out) {
    const bool shaped = v.isArray() && v.items.size() == 3 &&
                        std::all_of(v.items.begin(), v.items.end(),
                                    [](const JsonValue& c) { return c.isNumber(); });
    if (!shaped) {
        ctx.problem(&v, where, "\"" + key + "\" takes a vector [x, y, z], not " + quoted(v));
        return false;
    }
    out = {static_cast<float>(v.items[0].number), static_cast<float>(v.items[1].number),
           static_cast<float>(v.items[2].number)};
    return true;
}

void applyLayer(LoadContext& ctx, const JsonValue& layer, SceneObject& o, const Where& where) {
    for (const JsonMember& m : layer.members) {
        const std::string& key = m.key;
        const JsonValue& v = m.value;
        Vec3 vec;
        if (key == "name" || key == "use" || key == "children" || key == "components" ||
            isComment(key))
            continue;
        if (key == "tag") {
            if (v.isString())
                o.tag = v.text;
            else
                ctx.problem(&v, where, "\"tag\" takes a string, not " + quoted(v));
        } else if (key == "active") {
            if (v.type == JsonValue::Type::Bool)
                o.setActive(v.boolean);
            else
                ctx.problem(&v, where, "\"active\" takes true or false, not " + quoted(v));
        } else if (key == "position") {
            if (readVec3(ctx, v, where, key, vec)) o.setLocalPosition(vec);
        } else if (key == "rotation") {
            if (readVec3(ctx, v, where, key, vec)) o.setLocalRotation(Quat::euler(vec));
        } else if (key == "scale") {
            if (readVec3(ctx, v, where, key, vec)) o.setLocalScale(vec);
        } else if (!ctx.repeatProblemAt(&v, where)) {
            ctx.problem(&v, where,
                        "an object has no key '" + key + "'" + suggestion(key, kObjectKeys));
        }
    }
}

// The entries of a layer's list member ("children", "components"), or none if it has none.
const std::vector<JsonValue>* listMember(LoadContext& ctx, const JsonValue& layer, const char* key,
                                         const Where& where) {
    const JsonValue* list = layer.find(key);
    if (!list) return nullptr;
    if (!list->isArray()) {
        ctx.problem(list, where, std::string("\"") + key + "\" takes a list, not " + quoted(*list));
        return nullptr;
    }
    return &list->items;
}

// Slots filled layer by layer: an entry of a later layer overrides the n-th earlier entry
// with the same key (a child's name, a component's type) instead of adding one.
template <class Key>
class OverrideSlots {
public:
    // The slot that the `n`-th entry with `key` of layer `layer` goes to; -1 for a new one.
    int match(const Key& key, int layer, int n) const {
        int seen = 0;
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].key == key && slots_[i].layer < layer && seen++ == n)
                return static_cast<int>(i);
        return -1;
    }
    void add(Key key, int layer) { slots_.push_back({std::move(key), layer}); }

private:
    struct Slot {
        Key key;
        int layer;
    };
    std::vector<Slot> slots_;
};

void buildComponents(LoadContext& ctx, const std::vector<const JsonValue*>& layers, SceneObject& o,
                     const Where& where) {
    OverrideSlots<const TypeInfo*> slots;
    std::vector<std::size_t> pendingOfSlot;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const auto* list = listMember(ctx, *layers[k], "components", where);
        if (!list) continue;
        std::map<const TypeInfo*, int> countInLayer;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const JsonValue& entry = (*list)[i];
            Where at = where;
            const JsonValue* typeName = entry.isObject() ? entry.find("type") : nullptr;
            if (!typeName || !typeName->isString()) {
                at.component = "components[" + std::to_string(i) + "]";
                ctx.problem(&entry, at,
                            entry.isObject() ? "a component needs a \"type\": its registered name"
                                             : "a component is an object, not " + quoted(entry));
                continue;
            }
            at.component = typeName->text;
            const TypeInfo* type = TypeRegistry::global().find(typeName->text);
            if (!type && ctx.repeatProblemAt(typeName, at)) continue;
            if (!type) {
                std::vector<std::string> owned;
                for (const TypeInfo* t : TypeRegistry::global().all()) owned.push_back(t->name);
                std::vector<std::string_view> names(owned.begin(), owned.end());
                ctx.problem(typeName, at,
                            "no component type is registered under this name" +
                                suggestion(typeName->text, names));
                continue;
            }
            const int k32 = static_cast<int>(k);
            const int slot = layers.size() == 1 ? -1 : slots.match(type, k32, countInLayer[type]++);
            if (slot >= 0) {
                ctx.pending[pendingOfSlot[static_cast<std::size_t>(slot)]].layers.push_back(&entry);
                continue;
            }
            Component& c = o.addComponent(*type);
            slots.add(type, k32);
            pendingOfSlot.push_back(ctx.pending.size());
            ctx.pending.push_back({&c, where.object, {&entry}});
        }
    }
}

void buildObject(LoadContext& ctx, const std::vector<const JsonValue*>& written,
                 SceneObject* parent, const std::string& parentPath, int depth);

void buildChildren(LoadContext& ctx, const std::vector<const JsonValue*>& layers, SceneObject& o,
                   const Where& where, int depth) {
    OverrideSlots<std::string> slots;
    std::vector<std::vector<const JsonValue*>> children;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const auto* list = listMember(ctx, *layers[k], "children", where);
        if (!list) continue;
        std::map<std::string, int> countInLayer;
        for (const JsonValue& entry : *list) {
            if (!entry.isObject()) {
                ctx.problem(&entry, where, "a child is an object, not " + quoted(entry));
                continue;
            }
            if (!spend(ctx, 1, &entry, where)) return;
            if (layers.size() == 1) {  // nothing to override: the common case, kept cheap
                children.push_back({&entry});
                continue;
            }
            std::string name = nameOf(ctx, entry);
            const int k32 = static_cast<int>(k);
            const int slot = slots.match(name, k32, countInLayer[name]++);
            if (slot >= 0) {
                children[static_cast<std::size_t>(slot)].push_back(&entry);
                continue;
            }
            slots.add(std::move(name), k32);
            children.push_back({&entry});
        }
    }
    if (!children.empty() && depth + 1 >= kMaxObjectDepth) {
        ctx.problem(layers.back(), where,
                    "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                        " levels (does a template contain itself?)");
        ctx.runaway = true;
        return;
    }
    for (const auto& child : children) buildObject(ctx, child, &o, where.object, depth + 1);
}

// The object's name, checked; a stand-in when it has none, so that its problems still say
// where it is.
std::string checkedName(LoadContext& ctx, const std::vector<const JsonValue*>& layers,
                        const std::string& parentPath) {
    const JsonValue* name = nullptr;
    for (const JsonValue* layer : layers)
        if (const JsonValue* n = layer->find("name")) name = n;
    Where where{parentPath.empty() ? "(unnamed)" : parentPath + "/(unnamed)"};
    if (!name) {
        ctx.problem(layers.back(), where, "an object needs a \"name\"");
        return "(unnamed)";
    }
    if (!name->isString() || name->text.empty()) {
        ctx.problem(name, where, "\"name\" takes a non-empty string, not " + quoted(*name));
        return "(unnamed)";
    }
    const std::string& text = name->text;
    if (text.find('/') != std::string::npos || text == "." || text == "..") {
        where.object = parentPath.empty() ? text : parentPath + "/" + text;
        ctx.problem(name, where,
                    "a name may not contain '/' nor be '.' or '..': references use them as paths");
    }
    return text;
}

// An object made from a template that uses itself can't be built; the template's problem
// says why, once.
bool usesSelfUsingTemplate(const LoadContext& ctx, const std::vector<const JsonValue*>& written) {
    return std::any_of(written.begin(), written.end(), [&](const JsonValue* node) {
        const JsonValue* use = node->find("use");
        return use && use->isString() && ctx.selfUsingTemplates.contains(use->text);
    });
}

void buildObject(LoadContext& ctx, const std::vector<const JsonValue*>& written,
                 SceneObject* parent, const std::string& parentPath, int depth) {
    if (ctx.runaway || usesSelfUsingTemplate(ctx, written)) return;
    if (ctx.objectCount >= ctx.options.maxObjects) {
        ctx.problem(written.back(), {parentPath},
                    "the scene holds more than " + std::to_string(ctx.options.maxObjects) +
                        " objects (does a template contain itself?)");
        ctx.runaway = true;
        return;
    }
    // The name as far as it can be told before the templates are checked, for their problems.
    std::string early = "(unnamed)";
    for (const JsonValue* node : written)
        if (std::string n = nameOf(ctx, *node); !n.empty()) early = n;
    Where where{parentPath.empty() ? early : parentPath + "/" + early};
    const std::vector<const JsonValue*> layers = expand(ctx, written, where);
    if (!spend(ctx, layers.size(), written.back(), where)) return;
    const std::string name = checkedName(ctx, layers, parentPath);
    where.object = parentPath.empty() ? name : parentPath + "/" + name;

    SceneObject& o = ctx.scene.createObject(name, parent);
    ++ctx.objectCount;
    for (const JsonValue* layer : layers) applyLayer(ctx, *layer, o, where);
    buildComponents(ctx, layers, o, where);
    buildChildren(ctx, layers, o, where, depth);
}

}  // namespace

void buildObjects(LoadContext& ctx, const JsonValue& objects) {
    for (const JsonValue& entry : objects.items) {
        if (!entry.isObject()) {
            ctx.problem(&entry, {}, "an entry of \"objects\" is an object, not " + quoted(entry));
            continue;
        }
        buildObject(ctx, {&entry}, nullptr, "", 0);
    }
}

}  // namespace engine::sceneio
