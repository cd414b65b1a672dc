#pragma once
// PATHs: how a scenario names a scene object, through the reflected fields of the live
// components of the loaded scene.
//
//     GameManager.panels[0]         a list field's entry
//     GameManager.Trailer[7]/1      ... then child 1 of that object
//     Player.LastCam3/0             an object field, then its first child
//     GameManager.panels[LevelNo]   an index may be LevelNo or _index (their current values)
//     GameManager                   the object that carries the class's component
//     @Canvas/PausePanel            by object names from a root (for objects no field holds)
//
// A field that holds a component names that component's object. A member is a PATH followed
// by a field: `Class.field` is a field of the class's component itself; `PATH.field` is the
// field of the first component on PATH's object that has one, and `PATH.Class.field` that of
// its Class component.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/truckcity/scenario/outcome.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {
class Engine;
}  // namespace engine

namespace scenario {

class InstanceFinder;

// An index as written: a number, or the name of a static game state value.
struct PathIndex {
    enum class Kind { Number, LevelNo, Index } kind = Kind::Number;
    int number = 0;
    int value() const;  // its current value
    std::string text() const;
};

struct ObjectPath {
    enum class Kind { Field, Component, SceneNames } kind = Kind::Field;
    std::string className;  // Field, Component
    std::string field;      // Field
    std::optional<PathIndex> entry;
    std::vector<PathIndex> children;
    std::string sceneNames;  // SceneNames: "Canvas/PausePanel"
    std::string text;        // as written
};

struct MemberPath {
    // Without an object: the field of the class's own component.
    std::optional<ObjectPath> object;
    std::string className;  // may be empty after an object: the first component with the field
    std::string field;
    std::string text;
};

// Both throw LineError for text that is not a path.
ObjectPath parseObjectPath(std::string_view text);
MemberPath parseMemberPath(std::string_view text);

// A field of a live component, found by name; `component` is never null.
struct FieldTarget {
    engine::Component* component = nullptr;
    const engine::FieldInfo* field = nullptr;
};

class PathResolver {
public:
    PathResolver(engine::Engine& engine, const InstanceFinder& instances)
        : engine_(engine), instances_(instances) {}

    // Throws LineError saying which step resolved to nothing.
    engine::SceneObject& object(const ObjectPath& path) const;
    engine::SceneObject& object(std::string_view text) const {
        return object(parseObjectPath(text));
    }
    FieldTarget member(const MemberPath& path) const;
    FieldTarget member(std::string_view text) const { return member(parseMemberPath(text)); }

private:
    static MemberPath disambiguated(const MemberPath& path);
    engine::SceneObject& fieldObject(const ObjectPath& path) const;

    engine::Engine& engine_;
    const InstanceFinder& instances_;
};

// The first component of kind T on the object at PATH; throws LineError naming the path and
// the missing kind.
template <class T>
T& componentAt(const PathResolver& resolver, std::string_view path, std::string_view kindName) {
    engine::SceneObject& object = resolver.object(path);
    if (T* found = object.find<T>()) return *found;
    throw LineError(std::string(path) + " is '" + object.path() + "', which has no " +
                    std::string(kindName));
}

}  // namespace scenario
