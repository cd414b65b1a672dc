/*
 * Parses written paths into ObjectPath and MemberPath, then resolves them against the running
 * game. Parsing looks at the text alone, while resolving reads live fields, child lists and static
 * values, so one parsed path may lead to different objects at different times. A member path first
 * has its object part resolved, and then its field is looked up on that object's components.
 * Failures at either stage are thrown as LineError.
 */
#include "apps/truckcity/scenario/object_path.hpp"

#include <cctype>
#include <charconv>

#include "apps/truckcity/scenario/instance_finder.hpp"
#include "apps/truckcity/scenario/values.hpp"
#include "engine/core/engine.hpp"
#include "game/state/static_state.hpp"

namespace scenario {

// --- reading a path ------------------------------------------------------------------------

namespace {

constexpr std::string_view kPathShape =
    "a PATH such as GameManager.panels[0], GameManager.Trailer[LevelNo]/1 or @Canvas/Panel";

// The cast matters because std::isalnum is undefined for negative char values, which bytes outside
// ASCII can have.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A cursor over the text that moves forward and never back. It holds a view, so the text must
// outlive the reader.
class PathReader {
public:
    explicit PathReader(std::string_view text) : text_(text) {}

    [[noreturn]] void fail() const {
        // Quotes the whole text, not just the rest after the cursor, so the message shows the path
        // as the scenario wrote it.
        throw LineError("expected " + std::string(kPathShape) + ", got '" + std::string(text_) +
                        "'");
    }
    bool atEnd() const { return at_ == text_.size(); }
    bool take(char c) {
        if (atEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Digits count as name characters, which lets `index` read numbers through here too. A minus
    // sign does not, so `[-1]` fails here as an empty name.
    std::string name() {
        const std::size_t start = at_;
        while (!atEnd() && isNameChar(text_[at_])) ++at_;
        if (start == at_) fail();
        return std::string(text_.substr(start, at_ - start));
    }
    PathIndex index() {
        const std::string word = name();
        if (word == "LevelNo") return {PathIndex::Kind::LevelNo, 0};
        if (word == "_index") return {PathIndex::Kind::Index, 0};
        int n = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
        // The number must use up the whole word: `12a` parses as 12 but stops at the `a` and
        // fails. A number too large for int fails through the error code.
        if (error != std::errc() || end != word.data() + word.size() || n < 0) fail();
        return {PathIndex::Kind::Number, n};
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::vector<std::string_view> splitAtDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Running one step past the last character closes the final part. Empty parts are kept, so
    // `A..b` gives `A`, an empty part and `b`, and the caller can reject it.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '.') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool hasIndexOrChild(std::string_view part) {
    return part.find_first_of("[/") != std::string_view::npos;
}

}  // namespace

// Static values are read at the time of the call, not when the path is parsed, so
// `panels[LevelNo]` follows the current level.
int PathIndex::value() const {
    switch (kind) {
        case Kind::LevelNo:
            return game::StaticState::LevelNo;
        case Kind::Index:
            return game::StaticState::_index;
        case Kind::Number:
            break;
    }
    return number;
}

// For messages: a static index shows its name and current value, such as `LevelNo (7)`, so a bad
// index can be traced to the game state.
std::string PathIndex::text() const {
    switch (kind) {
        case Kind::LevelNo:
            return "LevelNo (" + std::to_string(value()) + ")";
        case Kind::Index:
            return "_index (" + std::to_string(value()) + ")";
        case Kind::Number:
            break;
    }
    return std::to_string(number);
}

ObjectPath parseObjectPath(std::string_view text) {
    ObjectPath path;
    path.text = std::string(text);
    PathReader reader(text);
    if (reader.take('@')) {
        path.kind = ObjectPath::Kind::SceneNames;
        // Everything after the `@` is taken as object names, dots included; just an empty text and
        // a slash at either end are refused.
        path.sceneNames = std::string(text.substr(1));
        if (path.sceneNames.empty() || path.sceneNames.front() == '/' ||
            path.sceneNames.back() == '/')
            reader.fail();
        return path;
    }
    // `GameManager.Trailer[LevelNo]/1` gives class GameManager, field Trailer, entry LevelNo and
    // one child index, 1. Without a dot the kind stays Component, and an index in brackets is then
    // refused as leftover text.
    path.className = reader.name();
    path.kind = ObjectPath::Kind::Component;
    if (reader.take('.')) {
        path.kind = ObjectPath::Kind::Field;
        path.field = reader.name();
        if (reader.take('[')) {
            path.entry = reader.index();
            if (!reader.take(']')) reader.fail();
        }
    }
    while (reader.take('/')) path.children.push_back(reader.index());
    // Leftover characters mean the text was understood only in part, so it is refused rather than
    // cut short.
    if (!reader.atEnd()) reader.fail();
    return path;
}

MemberPath parseMemberPath(std::string_view text) {
    MemberPath member;
    member.text = std::string(text);
    // It never returns; the declared result type lets callers write `return fail()`.
    auto fail = [&]() -> MemberPath {
        throw LineError(
            "expected a field such as GameManager.Ok, GameManager.panels[0].name or "
            "GameManager.players[_index].VehicleController.fuel, got '" +
            std::string(text) + "'");
    };
    const std::vector<std::string_view> parts = splitAtDots(text);
    if (parts.size() < 2) return fail();
    // Counts the dotted parts that make up the object: two for `Class.field`, one when the text
    // starts with `@` or the class is followed directly by a child, as in `GameManager/1.name`.
    std::size_t objectParts = 2;
    if (text.starts_with('@') || hasIndexOrChild(parts[0])) {
        objectParts = 1;
    } else if (parts.size() == 2) {
        // `GameManager.panels[0]` ends at an object and names no field on it, so it is not a
        // member.
        if (hasIndexOrChild(parts[1])) return fail();
        member.className = std::string(parts[0]);
        member.field = std::string(parts[1]);
        return member;
    }
    // One or two parts must follow the object: a field, or a class and a field.
    if (parts.size() <= objectParts || parts.size() > objectParts + 2) return fail();
    // The parts are views into `text`, so the distance from its start to the end of the last
    // object part is the length of the object's prefix. For `GameManager.panels[0].name` that is
    // 21 characters, `GameManager.panels[0]`.
    const std::size_t objectLength =
        static_cast<std::size_t>(parts[objectParts - 1].end() - text.begin());
    member.object = parseObjectPath(text.substr(0, objectLength));
    if (parts.size() == objectParts + 2) member.className = std::string(parts[objectParts]);
    member.field = std::string(parts.back());
    for (std::size_t i = objectParts; i < parts.size(); ++i) {
        if (parts[i].empty() || hasIndexOrChild(parts[i])) return fail();
    }
    return member;
}

// --- resolving a path ----------------------------------------------------------------------

namespace {

engine::SceneObject* objectOf(const engine::FieldValue& value) {
    if (auto* o = std::get_if<engine::SceneObject*>(&value)) return *o;
    // An unset component reference gives null, the same as an unset object, so the caller reports
    // both as not set.
    if (auto* c = std::get_if<engine::Component*>(&value)) return *c ? &(*c)->object() : nullptr;
    return nullptr;
}

std::size_t listLength(const engine::FieldValue& value) {
    if (auto* l = std::get_if<std::vector<engine::SceneObject*>>(&value)) return l->size();
    if (auto* l = std::get_if<std::vector<engine::Component*>>(&value)) return l->size();
    return 0;
}

// The index must already be checked against listLength; there is no bounds check here.
engine::SceneObject* listEntry(const engine::FieldValue& value, std::size_t i) {
    if (auto* l = std::get_if<std::vector<engine::SceneObject*>>(&value)) return (*l)[i];
    if (auto* l = std::get_if<std::vector<engine::Component*>>(&value))
        return (*l)[i] ? &(*l)[i]->object() : nullptr;
    return nullptr;
}

bool isList(engine::FieldKind kind) {
    return kind == engine::FieldKind::ObjectList || kind == engine::FieldKind::ComponentList;
}
bool isReference(engine::FieldKind kind) {
    return kind == engine::FieldKind::Object || kind == engine::FieldKind::Component;
}

const engine::FieldInfo& fieldOf(const engine::Component& c, const std::string& field) {
    if (const engine::FieldInfo* f = c.type().field(field)) return *f;
    throw LineError(c.type().name + " has no field named '" + field + "'");
}

}  // namespace

engine::SceneObject& PathResolver::fieldObject(const ObjectPath& path) const {
    engine::Component& owner = instances_.get(engine_, path.className);
    const engine::FieldInfo& field = fieldOf(owner, path.field);
    const std::string name = path.className + "." + path.field;
    const engine::FieldValue value = field.get(owner);
    if (isList(field.kind)) {
        const std::size_t length = listLength(value);
        if (!path.entry)
            throw LineError(name + " is a list of " + std::to_string(length) +
                            " entries: give an index, as in " + name + "[0]");
        // The index is evaluated once, here. A static value may be negative, so the sign is tested
        // before the cast to an unsigned size; with 3 entries, 0 to 2 pass and 3 is refused.
        const int at = path.entry->value();
        if (at < 0 || static_cast<std::size_t>(at) >= length)
            throw LineError(name + "[" + path.entry->text() + "]: outside the list, which holds " +
                            std::to_string(length) + " entries");
        engine::SceneObject* entry = listEntry(value, static_cast<std::size_t>(at));
        if (!entry) throw LineError(name + "[" + path.entry->text() + "] is not set");
        return *entry;
    }
    if (!isReference(field.kind))
        throw LineError(name + " holds " + engine::toString(field.kind) + ", not an object");
    // A single reference written with an index is refused rather than having the index ignored.
    if (path.entry) throw LineError(name + " is not a list, it takes no index");
    engine::SceneObject* target = objectOf(value);
    if (!target) throw LineError(name + " is not set");
    return *target;
}

engine::SceneObject& PathResolver::object(const ObjectPath& path) const {
    engine::SceneObject* at = nullptr;
    switch (path.kind) {
        case ObjectPath::Kind::SceneNames: {
            engine::Scene* scene = engine_.activeScene();
            at = scene ? scene->findPath(path.sceneNames) : nullptr;
            // The objects that live for the whole run are searched when no scene is loaded or the
            // loaded one has no such path. A match that is about to be destroyed counts as
            // missing.
            if (!at) at = engine_.persistentScene().findPath(path.sceneNames);
            if (!at || at->destroyPending())
                throw LineError("no object at '" + path.sceneNames + "' in " +
                                (scene ? "scene " + scene->name() : std::string("the game")));
            break;
        }
        case ObjectPath::Kind::Component:
            at = &instances_.get(engine_, path.className).object();
            break;
        case ObjectPath::Kind::Field:
            at = &fieldObject(path);
            break;
    }
    // Each index is checked against the object reached so far. In `GameManager.Trailer[7]/1`, the
    // walk starts at entry 7 and moves to its second child, since children count from 0.
    for (const PathIndex& child : path.children) {
        const int k = child.value();
        if (k < 0 || static_cast<std::size_t>(k) >= at->childCount())
            throw LineError(path.text + ": '" + at->path() + "' has " +
                            std::to_string(at->childCount()) + " children, there is no child " +
                            child.text());
        at = &at->child(static_cast<std::size_t>(k));
    }
    return *at;
}

// `Player.VehicleController.fuelInput` reads two ways: the field `VehicleController` of
// Player, or Player's object and its VehicleController. The first wins when Player has such
// a field.
MemberPath PathResolver::disambiguated(const MemberPath& path) {
    // Two readings exist only for a plain `A.B.c`: an index, a child step or a class already given
    // settles the meaning.
    if (!path.object || path.object->kind != ObjectPath::Kind::Field || path.object->entry ||
        !path.object->children.empty() || !path.className.empty())
        return path;
    const engine::TypeInfo& owner = InstanceFinder::componentClass(path.object->className);
    // The second reading is taken only when A has no field B and B is a registered class.
    // Otherwise the path stays as written, and any error speaks of the missing field.
    if (owner.field(path.object->field) || !engine::TypeRegistry::global().find(path.object->field))
        return path;
    MemberPath other = path;
    other.className = path.object->field;
    other.object->kind = ObjectPath::Kind::Component;
    other.object->field.clear();
    other.object->text = path.object->className;
    return other;
}

FieldTarget PathResolver::member(const MemberPath& written) const {
    // This has to come before the object is resolved, or `Player.VehicleController` would fail as
    // a missing field.
    const MemberPath path = disambiguated(written);
    if (!path.object) {
        engine::Component& c = instances_.get(engine_, path.className);
        return {&c, &fieldOf(c, path.field)};
    }
    engine::SceneObject& at = object(*path.object);
    if (!path.className.empty()) {
        const engine::TypeInfo& type = InstanceFinder::componentClass(path.className);
        // The first component that is an instance of the class decides; if it lacks the field,
        // fieldOf throws and later components are not tried.
        for (const auto& c : at.components())
            if (type.isInstance(*c)) return {c.get(), &fieldOf(*c, path.field)};
        throw LineError(path.object->text + " is '" + at.path() + "', which has no " + type.name +
                        " component");
    }
    // With no class given, components without the field are passed over, so their order on the
    // object decides when several have it.
    for (const auto& c : at.components())
        if (const engine::FieldInfo* f = c->type().field(path.field)) return {c.get(), f};
    throw LineError(path.object->text + " is '" + at.path() +
                    "', none of whose components has a field named '" + path.field + "'");
}

}  // namespace scenario
