// Second pass of the loader: every field of every component, converted from the file through
// the component registry, references resolved by path, lists checked against the number of
// levels. See engine/io/README.md for the rules.

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/type_registry.hpp"
#include "engine/io/load_context.hpp"

namespace engine::sceneio {

namespace {

// Fills the fields of the components the first pass created, reporting each mistake as a problem
// and carrying on, so that one load can list many. For one component, fillComponent first picks
// the winning JSON value per field across its layers. A fresh FieldFiller then converts that
// value, checkRequired and checkLevels judge the result, and the field's setter stores it. Rules
// that span fields run last, on the filled component. References are resolved by walking the scene
// by name, so the objects and their components must exist before fillFields is called.
constexpr std::size_t kMaxPatternEntries = 10'000;

// --- references ----------------------------------------------------------------------------

struct Lookup {
    SceneObject* object = nullptr;
    // Set exactly when `object` is null. Callers test `object` and pass this text on as the
    // problem's message.
    std::string error;
};

// The names are views into the living objects, so nothing is copied until the suggestion text is
// built.
std::string nearestChild(const std::vector<SceneObject*>& level, std::string_view wrong) {
    std::vector<std::string_view> names;
    names.reserve(level.size());
    for (const SceneObject* o : level) names.push_back(o->name);
    return suggestion(wrong, names);
}

// 'name', built by appending: g++ 12 at -O3 warns falsely about "'" + std::string.
std::string inQuotes(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    return out.append("'").append(s).append("'");
}

// "Canvas/FailPanel" from the scene's roots; "./Door" and "../Wheel" from `from` ("." is the
// object itself, ".." its parent, and ".." of a root object the scene's root level).
Lookup resolvePath(const Scene& scene, SceneObject& from, std::string_view path) {
    // Made before the loop because `path` is eaten from the front as the walk goes on, while the
    // messages must quote it whole.
    const std::string quotedPath = inQuotes(path);
    if (path.empty()) return {nullptr, "an empty path names no object (write null for none)"};
    // Only the start of the path decides this. "Wheel" alone is looked up among the scene's roots,
    // not among the children of `from`; a child needs "./Wheel".
    const bool relative =
        path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
    SceneObject* at = relative ? &from : nullptr;  // nullptr: the scene's root level
    // One name is taken per turn. From an object Truck/Door, "../Wheel" first moves `at` up to
    // Truck, then looks for Wheel among Truck's children.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // The first test catches "/A" and "A//B". The second catches "A/", where a slash was found
        // but nothing follows it; without it the trailing slash would pass unnoticed.
        if (part.empty() || (slash != std::string_view::npos && path.empty()))
            return {nullptr, quotedPath + " has an empty name between slashes"};
        if (part == ".") continue;
        if (part == "..") {
            // `at` is already null at the root level, so one more ".." has nowhere to go. A single
            // ".." from a root object is still allowed here, since a sibling root may follow, as
            // in "../Canvas".
            if (!at) return {nullptr, quotedPath + " climbs above the scene's root objects"};
            at = at->parent();
            continue;
        }
        const auto& level = at ? at->children() : scene.roots();
        SceneObject* found = nullptr;
        // The search goes on past the first match to count the rest. Sibling names need not be
        // unique, and picking the first silently would tie the reference to the order of the
        // objects.
        int matches = 0;
        for (SceneObject* o : level) {
            if (o->name != part) continue;
            if (matches++ == 0) found = o;
        }
        const std::string owner = at ? inQuotes(at->path()) : "the scene";
        std::string error;
        if (matches == 0)
            error.append("no object at ")
                .append(quotedPath)
                .append(": ")
                .append(owner)
                .append(at ? " has no child " : " has no root object ")
                .append(inQuotes(part))
                .append(nearestChild(level, part));
        if (matches > 1)
            error.append(quotedPath)
                .append(" is ambiguous: ")
                .append(owner)
                .append(" has ")
                .append(std::to_string(matches))
                .append(at ? " children" : " root objects")
                .append(" named ")
                .append(inQuotes(part));
        if (!error.empty()) return {nullptr, std::move(error)};
        at = found;
    }
    // Reached by a path that ends on "..", such as ".." written on a root object: the walk
    // succeeded but stopped at no object.
    if (!at) return {nullptr, quotedPath + " names the scene's root level, not an object"};
    return {at, {}};
}

// One entry of a reference list: a path or null, or {"each": "Level{1..10}/Trailer"}.
struct RefEntry {
    // Where problems with this entry are reported. Entries expanded from one pattern share the
    // pattern's string value.
    const JsonValue* at;
    std::optional<std::string> path;  // nullopt: null, an empty entry
};

// Appends one path per number to `out`: "Level{1..3}/Trailer" gives Level1/Trailer, Level2/Trailer
// and Level3/Trailer. On failure it returns false with `error` set and leaves `out` as it was.
bool expandPattern(const std::string& pattern, std::vector<std::string>& out, std::string& error) {
    const std::size_t open = pattern.find('{');
    // The search starts at the brace so that a leading ".." is not taken for the range: in
    // "../Level{1..10}" the dots wanted are those between 1 and 10.
    const std::size_t dots = pattern.find("..", open == std::string::npos ? 0 : open);
    const std::size_t close = pattern.find('}', dots == std::string::npos ? 0 : dots);
    // Besides a missing piece, this refuses a second '{', whether inside the range or after it.
    // When there is no second brace, find gives npos, which is not below `close`, so the first of
    // those tests passes.
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos ||
        pattern.find('{', open + 1) < close || pattern.find('{', close) != std::string::npos) {
        error = "\"each\" takes a path with one range such as 'Level{1..10}/Trailer', not '" +
                pattern + "'";
        return false;
    }
    long first = 0, last = 0;
    const char* a = pattern.data() + open + 1;
    const char* b = pattern.data() + dots + 2;
    // from_chars stops at the first character that is not part of the number, so the end pointers
    // are compared as well: "{1x..3}" parses a 1 but stops short of the dots. Leading zeros are
    // accepted but not kept, so "{01..03}" yields 1, 2, 3.
    const auto ra = std::from_chars(a, pattern.data() + dots, first);
    const auto rb = std::from_chars(b, pattern.data() + close, last);
    // The order matters: once first >= 0 and last >= first hold, the subtraction cannot overflow
    // or go negative, and the cast is exact. The difference is one less than the number of
    // entries, hence >=: {0..9999} makes 10000 entries and passes, {0..10000} does not.
    if (ra.ec != std::errc{} || ra.ptr != pattern.data() + dots || rb.ec != std::errc{} ||
        rb.ptr != pattern.data() + close || first < 0 || last < first ||
        static_cast<std::size_t>(last - first) >= kMaxPatternEntries) {
        error = "the range in '" + pattern +
                "' must be {FIRST..LAST} with 0 <= FIRST <= LAST and at most " +
                std::to_string(kMaxPatternEntries) + " entries";
        return false;
    }
    for (long n = first; n <= last; ++n)
        out.push_back(pattern.substr(0, open) + std::to_string(n) + pattern.substr(close + 1));
    return true;
}

// --- one component -------------------------------------------------------------------------

class FieldFiller {
public:
    // Made anew for one field of one component, since the notes on empty entries are not reset
    // between reads. It keeps references to its arguments, so they must outlive it.
    FieldFiller(LoadContext& ctx, PendingComponent& p, const FieldInfo& f)
        : ctx_(ctx), owner_(*p.component), field_(f), objectPath_(p.objectPath) {}

    // Picks the reader for the field's kind. An empty result means the value was refused and the
    // problem already reported, so the caller just moves on. A kind added to the registry needs a
    // case here, or its values are dropped without a message.
    std::optional<FieldValue> read(const JsonValue& v) {
        switch (field_.kind) {
            case FieldKind::Bool:
                return single<bool>(v, &FieldFiller::boolean);
            case FieldKind::Int:
                return single<int>(v, &FieldFiller::integer);
            case FieldKind::Float:
                return single<float>(v, &FieldFiller::number);
            case FieldKind::String:
                return single<std::string>(v, &FieldFiller::string);
            case FieldKind::Vec3:
                return single<Vec3>(v, &FieldFiller::vector);
            case FieldKind::FloatList:
                return list<float>(v, &FieldFiller::number);
            case FieldKind::IntList:
                return list<int>(v, &FieldFiller::integer);
            case FieldKind::StringList:
                return list<std::string>(v, &FieldFiller::string);
            case FieldKind::Vec3List:
                return list<Vec3>(v, &FieldFiller::vector);
            case FieldKind::Object:
                return singleRef<SceneObject*>(v, &FieldFiller::object);
            case FieldKind::ObjectList:
                return refList<SceneObject*>(v, &FieldFiller::object);
            case FieldKind::Component:
                return singleRef<Component*>(v, &FieldFiller::component);
            case FieldKind::ComponentList:
                return refList<Component*>(v, &FieldFiller::component);
        }
        return std::nullopt;
    }

    // Entries of a list value left empty (null, ""), for required lists.
    const std::vector<std::pair<int, const JsonValue*>>& emptyEntries() const { return empty_; }
    bool setEmpty() const { return setEmpty_; }

    // The place is spelled out only for a problem: a city fills a great many fields.
    void problem(const JsonValue* at, std::string message, int index = -1) {
        ctx_.problem(at, Where{objectPath_, owner_.type().name, field_.name, index},
                     std::move(message));
    }

private:
    // Builds the usual refusal, such as: takes a number, not "yes".
    std::string takes(const JsonValue& v, const char* what) const {
        return std::string("takes ") + what + ", not " + quoted(v);
    }

    // The int is the entry's position in a list, or -1 for a value that stands alone; it ends up
    // in the problem's place.
    template <class T>
    using Reader = std::optional<T> (FieldFiller::*)(const JsonValue&, int);

    template <class T>
    std::optional<FieldValue> single(const JsonValue& v, Reader<T> read) {
        auto value = (this->*read)(v, -1);
        if (!value) return std::nullopt;
        return FieldValue{std::move(*value)};
    }

    template <class T>
    std::optional<FieldValue> list(const JsonValue& v, Reader<T> read) {
        if (!v.isArray()) {
            problem(&v, takes(v, toString(field_.kind)));
            return std::nullopt;
        }
        // Zero entries in the field's description means that a list of any length will do.
        if (field_.entries != 0 && v.items.size() != field_.entries) {
            problem(&v, "takes " + std::to_string(field_.entries) + " entries, not " +
                            std::to_string(v.items.size()));
            return std::nullopt;
        }
        std::vector<T> out;
        bool ok = true;
        // A bad entry does not end the loop, so the others are still checked and reported. The
        // list as a whole is then refused, because leaving out the bad entry would shift those
        // after it.
        for (std::size_t i = 0; i < v.items.size(); ++i) {
            auto value = (this->*read)(v.items[i], static_cast<int>(i));
            if (value) out.push_back(std::move(*value));
            ok = ok && value.has_value();
        }
        if (!ok) return std::nullopt;
        return FieldValue{std::move(out)};
    }

    std::string wordList() const {
        std::string out;
        for (const std::string& w : field_.words) out.append(out.empty() ? "" : ", ").append(w);
        return out;
    }

    std::optional<bool> boolean(const JsonValue& v, int index) {
        if (v.type == JsonValue::Type::Bool) return v.boolean;
        problem(&v, takes(v, "true or false"), index);
        return std::nullopt;
    }

    std::optional<int> integer(const JsonValue& v, int index) {
        // A number written with a fraction or exponent counts as whole when nothing is lost: 3.0
        // is accepted as 3, 2.5 is refused.
        const bool whole = v.type == JsonValue::Type::Int ||
                           (v.type == JsonValue::Type::Float && std::trunc(v.number) == v.number);
        if (!whole) {
            problem(&v, takes(v, "a whole number"), index);
            return std::nullopt;
        }
        // Compared as doubles, which hold both int limits exactly. This must come before the cast
        // below, because converting an out-of-range double to int is undefined; 2147483648 is
        // refused here where int has 32 bits.
        if (v.number < std::numeric_limits<int>::min() ||
            v.number > std::numeric_limits<int>::max()) {
            problem(&v, quoted(v) + " is out of range for a whole number", index);
            return std::nullopt;
        }
        return static_cast<int>(v.type == JsonValue::Type::Int ? v.integer : v.number);
    }

    std::optional<float> number(const JsonValue& v, int index) {
        if (!v.isNumber()) {
            problem(&v, takes(v, "a number"), index);
            return std::nullopt;
        }
        // Written as a negated <= so that a NaN, for which every comparison is false, is refused
        // too. A value such as 1e39 fits a double but not a float.
        if (!(std::fabs(v.number) <= FLT_MAX)) {
            problem(&v, quoted(v) + " is out of range for a number", index);
            return std::nullopt;
        }
        return static_cast<float>(v.number);
    }

    std::optional<std::string> string(const JsonValue& v, int index) {
        if (!v.isString()) {
            problem(&v, takes(v, "a string"), index);
            return std::nullopt;
        }
        // Asset names are checked only when the field names an asset folder and the content folder
        // is known. Outside validation, a missing file is let through for a field flagged
        // assetHasStandIn, and the name is kept as written.
        if (!field_.flags.assetDir.empty() && !v.text.empty() && !ctx_.options.contentDir.empty())
            if (auto missing = ctx_.assets.check(field_.flags.assetDir, v.text);
                missing && (ctx_.options.validating || !field_.flags.assetHasStandIn)) {
                problem(&v, *missing, index);
                return std::nullopt;
            }
        // An empty string is held to the word list as well, so it passes only if the list contains
        // it.
        if (!field_.words.empty() &&
            std::find(field_.words.begin(), field_.words.end(), v.text) == field_.words.end()) {
            const std::vector<std::string_view> words(field_.words.begin(), field_.words.end());
            problem(&v, quoted(v) + " is not one of " + wordList() + suggestion(v.text, words),
                    index);
            return std::nullopt;
        }
        // Noted, not refused: whether an empty entry matters depends on the required flag, which
        // checkRequired looks at later. A lone string has index -1 and is tested there directly.
        if (index >= 0 && v.text.empty()) empty_.emplace_back(index, &v);
        return v.text;
    }

    std::optional<Vec3> vector(const JsonValue& v, int index) {
        // The size is tested before the items are touched, so [1, 2] fails here without reading a
        // third item.
        const bool shaped = v.isArray() && v.items.size() == 3 && v.items[0].isNumber() &&
                            v.items[1].isNumber() && v.items[2].isNumber();
        if (!shaped) {
            problem(&v, takes(v, "a vector [x, y, z]"), index);
            return std::nullopt;
        }
        Vec3 out;
        float* parts[] = {&out.x, &out.y, &out.z};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!(std::fabs(v.items[i].number) <= FLT_MAX)) {
                problem(&v, quoted(v.items[i]) + " is out of range for a number", index);
                return std::nullopt;
            }
            *parts[i] = static_cast<float>(v.items[i].number);
        }
        return out;
    }

    // --- references ---

    template <class T>
    using RefReader = std::optional<T> (FieldFiller::*)(const RefEntry&, int);

    // Null is a legal value that clears the reference. An empty string is not the same thing: it
    // goes to resolvePath, which refuses it.
    template <class T>
    std::optional<FieldValue> singleRef(const JsonValue& v, RefReader<T> read) {
        if (!v.isString() && !v.isNull()) {
            problem(&v, takes(v, "the path of an object, or null"));
            return std::nullopt;
        }
        RefEntry entry{&v, v.isNull() ? std::nullopt : std::optional<std::string>(v.text)};
        auto value = (this->*read)(entry, -1);
        if (!value) return std::nullopt;
        // Lets checkRequired tell a deliberate null from an object that was found.
        setEmpty_ = v.isNull();
        return FieldValue{*value};
    }

    // Works in two steps: the written items are first flattened, patterns expanded, then the
    // resulting paths are resolved in order. Indexes refer to the flattened list: in ["A",
    // {"each": "L{1..3}"}, "B"], B is entry 4.
    template <class T>
    std::optional<FieldValue> refList(const JsonValue& v, RefReader<T> read) {
        if (!v.isArray()) {
            problem(&v, takes(v, "a list of object paths"));
            return std::nullopt;
        }
        std::vector<RefEntry> entries;
        bool ok = true;
        // collect stands to the left of && so that it still runs after an earlier item failed; the
        // other way round, the later items would be skipped and their mistakes left unreported.
        for (const JsonValue& item : v.items) ok = collect(item, entries) && ok;
        std::vector<T> out;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto value = (this->*read)(entries[i], static_cast<int>(i));
            if (value) out.push_back(*value);
            ok = ok && value.has_value();
            if (!entries[i].path) empty_.emplace_back(static_cast<int>(i), entries[i].at);
        }
        if (!ok) return std::nullopt;
        return FieldValue{std::move(out)};
    }

    bool collect(const JsonValue& item, std::vector<RefEntry>& entries) {
        if (item.isNull()) {
            entries.push_back({&item, std::nullopt});
            return true;
        }
        if (item.isString()) {
            entries.push_back({&item, item.text});
            return true;
        }
        const JsonValue* each = item.isObject() ? item.find("each") : nullptr;
        // "each" must be the object's sole member, so a stray or misspelt key beside it is refused
        // instead of being ignored.
        if (!each || item.members.size() != 1 || !each->isString()) {
            problem(&item,
                    "an entry is a path, null or {\"each\": \"Level{1..10}/Trailer\"}, not " +
                        quoted(item),
                    static_cast<int>(entries.size()));
            return false;
        }
        std::vector<std::string> paths;
        std::string error;
        if (!expandPattern(each->text, paths, error)) {
            problem(each, error, static_cast<int>(entries.size()));
            return false;
        }
        for (std::string& p : paths) entries.push_back({each, std::move(p)});
        return true;
    }

    std::optional<SceneObject*> object(const RefEntry& e, int index) {
        // A filled optional holding a null pointer: the entry was read well and names nothing. An
        // empty optional would mean failure.
        if (!e.path) return static_cast<SceneObject*>(nullptr);
        // Relative paths start from the object that carries the component being filled.
        Lookup found = resolvePath(ctx_.scene, owner_.object(), *e.path);
        if (!found.object) {
            problem(e.at, found.error, index);
            return std::nullopt;
        }
        return found.object;
    }

    std::optional<Component*> component(const RefEntry& e, int index) {
        auto o = object(e, index);
        if (!o) return std::nullopt;
        if (!*o) return static_cast<Component*>(nullptr);
        // The registry may not know the referred type; then `fits` below asks the field's own
        // setter instead.
        const TypeInfo* wanted = TypeRegistry::global().find(field_.referredType);
        // The first matching component in the object's own order wins; a second one of the same
        // type is not reported.
        for (const auto& c : (*o)->components())
            if (wanted ? wanted->isInstance(*c) : fits(*c)) return c.get();
        problem(e.at,
                inQuotes((*o)->path()) + " has no " +
                    TypeRegistry::global().nameOf(field_.referredType) + " component",
                index);
        return std::nullopt;
    }

    // A field that refers to a base class nobody registered: the field itself knows.
    bool fits(Component& c) {
        // The trial writes the candidate into the owner's real field, and the setter's Error marks
        // a misfit. That is harmless to a value that reads well, because fillComponent stores the
        // complete value over it afterwards.
        try {
            if (field_.kind == FieldKind::Component)
                field_.set(owner_, FieldValue{&c});
            else
                field_.set(owner_, FieldValue{std::vector<Component*>{&c}});
            return true;
        } catch (const Error&) {
            return false;
        }
    }

    LoadContext& ctx_;
    Component& owner_;
    const FieldInfo& field_;
    const std::string& objectPath_;
    // Position in the list and place in the file of entries read as empty, in reading order.
    std::vector<std::pair<int, const JsonValue*>> empty_;
    bool setEmpty_ = false;
};

// Must name the same kinds that `read` sends to `list` or `refList`. A list kind left out here
// would escape the required and per-level checks.
bool isList(FieldKind k) {
    return k == FieldKind::FloatList || k == FieldKind::IntList || k == FieldKind::StringList ||
           k == FieldKind::Vec3List || k == FieldKind::ObjectList || k == FieldKind::ComponentList;
}

// A string also has a size(), so it is excluded by type; its length is not a number of entries.
// Values that are not lists count as 0.
std::size_t listLength(const FieldValue& v) {
    return std::visit(
        [](const auto& x) -> std::size_t {
            using T = std::decay_t<decltype(x)>;
            if constexpr (requires { x.size(); } && !std::is_same_v<T, std::string>)
                return x.size();
            else
                return 0;
        },
        v);
}

std::string entries(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

// What the number of levels is, and where it came from, for per-level lists.
struct LevelCount {
    std::size_t count = 0;
    // Emptiness is judged by this text and not by `count`, since a first list without entries sets
    // a count of 0 that later lists are compared with.
    std::string source;  // empty: not known yet
};

// Runs on a value that was already read successfully. It adds problems but does not stop the value
// from being stored.
void checkRequired(FieldFiller& filler, const FieldInfo& f, const JsonValue& v,
                   const FieldValue& value) {
    if (!f.flags.required) return;
    // The kind is tested first, because std::get throws if the value does not hold a string.
    if (filler.setEmpty() ||
        (f.kind == FieldKind::String && std::get<std::string>(value).empty())) {
        filler.problem(&v, "is required but left empty");
        return;
    }
    if (isList(f.kind) && listLength(value) == 0)
        filler.problem(&v, "is required but the list is empty");
    for (auto [i, at] : filler.emptyEntries())
        filler.problem(at, "is required but this entry is empty", i);
}

// When the scene declares no number, the first per-level list of the component that reads well
// sets it. If that list has 3 entries and a later one has 2, the later one is reported, and the
// message names the first as the source.
void checkLevels(FieldFiller& filler, const FieldInfo& f, const JsonValue& v,
                 const FieldValue& value, LevelCount& levels) {
    if (!f.flags.perLevel || !isList(f.kind)) return;
    const std::size_t n = listLength(value);
    if (levels.source.empty()) {
        levels = {n, "'" + f.name + "' has " + entries(n)};
        return;
    }
    if (n != levels.count)
        filler.problem(&v, "has " + entries(n) + ", one per level, but " + levels.source +
                               ": every per-level list needs one entry per level");
}

// The type's rules across its fields, reported at the field the rule names (or the component).
void checkRules(LoadContext& ctx, const PendingComponent& p,
                const std::vector<const JsonValue*>& values) {
    // The rules look at the component itself, not at the file, so this must run after the setters.
    // A field that was refused or left out is seen with whatever value the component holds.
    const TypeInfo& type = p.component->type();
    for (const CheckInfo& rule : type.checks) {
        const std::optional<std::string> problem = rule.problem(*p.component);
        if (!problem) continue;
        const FieldInfo* f = type.field(rule.field);
        // `values` runs parallel to the type's fields, so the pointer's distance from the first
        // field is its index. A field the file does not set has no place of its own; the problem
        // then points at the last layer.
        const JsonValue* at =
            f ? values[static_cast<std::size_t>(f - type.fields.data())] : nullptr;
        ctx.problem(at ? at : p.layers.back(), {p.objectPath, type.name, rule.field}, *problem);
    }
}

void fillComponent(LoadContext& ctx, PendingComponent& p) {
    Component& c = *p.component;
    const TypeInfo& type = c.type();
    Where where{p.objectPath, type.name};
    // The last value written for each field wins (an object overriding its template's).
    std::vector<const JsonValue*> values(type.fields.size(), nullptr);
    // Layers replace whole values and do not merge them: a template's [1, 2] overridden by [3]
    // leaves [3]. The overridden value is not read, so a wrong type in it goes unreported.
    for (const JsonValue* layer : p.layers)
        for (const JsonMember& m : layer->members) {
            if (m.key == "type" || isComment(m.key)) continue;
            // Not a registered field, so it is applied at once. Later layers overwrite earlier
            // ones, but a bad value is reported from whichever layer holds it.
            if (m.key == "enabled") {
                if (m.value.type == JsonValue::Type::Bool)
                    c.setEnabled(m.value.boolean);
                else
                    ctx.problem(&m.value, where,
                                "\"enabled\" takes true or false, not " + quoted(m.value));
                continue;
            }
            const FieldInfo* f = type.field(m.key);
            // Objects built from one template share its JSON values, so the same unknown key comes
            // up again for each of them; this repeats the first report without searching for
            // similar names again.
            if (!f && ctx.repeatProblemAt(&m.value, {p.objectPath, type.name, m.key})) continue;
            if (!f) {
                std::vector<std::string_view> names{"enabled"};
                for (const FieldInfo& fi : type.fields) names.push_back(fi.name);
                ctx.problem(&m.value, {p.objectPath, type.name, m.key},
                            type.name + " has no field of this name" + suggestion(m.key, names));
                continue;
            }
            values[static_cast<std::size_t>(f - type.fields.data())] = &m.value;
        }

    // Begins afresh for this component, so lists in different components are compared with one
    // another only through a number the scene declares.
    LevelCount levels;
    if (ctx.declaredLevels > 0)
        levels = {static_cast<std::size_t>(ctx.declaredLevels),
                  "the scene has \"levels\": " + std::to_string(ctx.declaredLevels)};
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        const FieldInfo& f = type.fields[i];
        const JsonValue* v = values[i];
        // An optional field missing from the file keeps the value the component was made with. A
        // written null is not missing: it is a JSON value and goes to the reader.
        if (!v && !f.flags.required) continue;
        FieldFiller filler(ctx, p, f);
        if (!v) {
            filler.problem(p.layers.back(), "is required but not set");
            continue;
        }
        std::optional<FieldValue> value = filler.read(*v);
        if (!value) continue;
        checkRequired(filler, f, *v, *value);
        checkLevels(filler, f, *v, *value, levels);
        // A setter may still refuse a value of the right kind. Its Error becomes a problem at that
        // value, and the remaining fields are still filled.
        try {
            f.set(c, *value);
        } catch (const Error& e) {
            filler.problem(v, e.what());
        }
    }
    checkRules(ctx, p, values);
}

}  // namespace

// Call once buildObjects has finished: a reference may name an object or component that appears
// later in the file than the one holding it.
void fillFields(LoadContext& ctx) {
    for (PendingComponent& p : ctx.pending) fillComponent(ctx, p);
}

}  // namespace engine::sceneio
