/*
 * Checks that the objects wired into the level manager have the children, components and list
 * lengths the level scripts reach for. Small helpers each test one need and return either nothing
 * or a message naming the object and what it lacks. The four public checks on the manager combine
 * them and return only the first problem found, so another may show once that one is mended. A
 * null object passes the child and component helpers, so an unset reference is not reported by
 * them.
 */
#include "game/level/scene_reach.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/levels.hpp"
#include "game/state/list_entry.hpp"

namespace game {

namespace {

using Problem = std::optional<std::string>;
// Lvl8WalkAnimals must therefore fill indices 0 to 16.
constexpr std::size_t kAnimals = 17;

std::string n(std::size_t i) {
    return std::to_string(i);
}

}  // namespace

Problem needsChild(const engine::SceneObject* o, std::size_t child, std::string_view what) {
    // The child is a zero-based index: asking for child 2 of an object with two children fails,
    // because 2 < 2 is false, and the message says it needs a child 2 and has 2.
    if (!o || child < o->childCount()) return std::nullopt;
    return std::string(what) + " ('" + o->path() + "') needs a child " + n(child) +
           " for the level scripts, and it has " + n(o->childCount());
}

Problem first(std::initializer_list<Problem> problems) {
    // The arguments are all evaluated before this loop runs, so each check in a list must cope
    // with null even when an earlier one has failed. Their order only decides which message is
    // reported.
    for (const Problem& p : problems)
        if (p) return p;
    return std::nullopt;
}

namespace {

template <class C>
Problem needsComponent(const engine::SceneObject* o, std::string_view what, std::string_view kind) {
    if (!o || o->find<C>()) return std::nullopt;
    return std::string(what) + " ('" + o->path() + "') needs a " + std::string(kind) +
           " for the level scripts";
}

template <class C>
Problem needsChildWith(const engine::SceneObject* o, std::size_t child, std::string_view what,
                       std::string_view kind) {
    if (Problem p = needsChild(o, child, what)) return p;
    // needsChild also returns nothing for a null object, so this test must come before the child
    // is dereferenced; the count check above has already made the index valid.
    if (!o) return std::nullopt;
    return needsComponent<C>(&o->child(child), std::string(what) + "/" + n(child), kind);
}

Problem needsEntries(const std::vector<engine::ObjectRef>& list, std::size_t count,
                     std::string_view what) {
    // Only the length counts here: a longer list passes, and null entries within it are not looked
    // at.
    if (list.size() >= count) return std::nullopt;
    return std::string(what) + " holds " + n(list.size()) + " entries; the level scripts use " +
           n(count);
}

// The list entry of a level, with its name for the message ("Trailer[2]").
struct LevelEntry {
    // May be null, in which case the helpers pass it.
    const engine::SceneObject* object;
    std::string name;
};
LevelEntry entryOfLevel(const std::vector<engine::ObjectRef>& list, std::string_view field,
                        Level level) {
    const std::int32_t i = indexOf(level);
    return {entryOrNull(list, i), std::string(field) + "[" + std::to_string(i) + "]"};
}

// One past the highest parking pose any level's row names.
std::size_t parkingPosesNamed() {
    std::size_t count = 0;
    // Both pose sets of a row count, and a row without them adds nothing. A truck pose of 3 with a
    // trailer pose of 5 raises the count to 6, since index 5 needs six entries.
    for (const LevelRules& rules : kLevels)
        for (const auto& poses : {rules.parkingPoses, rules.firstRingPoses})
            if (poses)
                count = std::max(
                    count, static_cast<std::size_t>(std::max(poses->truck, poses->trailer)) + 1);
    return count;
}
}  // namespace

Problem trailerPartsProblem(const GameManager& m) {
    // Each of these four levels reaches for different parts of its own trailer, so the entries are
    // looked up one by one instead of applying one rule to the whole list.
    const auto gates = entryOfLevel(m.Trailer, "Trailer", Level::WarehouseForklift);
    const auto body = entryOfLevel(m.Trailer, "Trailer", Level::HarbourCrane);
    const auto door = entryOfLevel(m.Trailer, "Trailer", Level::AnimalsOut);
    const auto places = entryOfLevel(m.Trailer, "Trailer", Level::AnimalsIn);
    if (Problem p = first({
            needsChildWith<engine::Animator>(gates.object, 1, gates.name, "Animator (a gate)"),
            needsChildWith<engine::Animator>(gates.object, 2, gates.name, "Animator (a gate)"),
            needsChildWith<engine::BoxCollider>(body.object, 1, body.name, "BoxCollider"),
            needsChildWith<engine::BoxCollider>(body.object, 2, body.name, "BoxCollider"),
            needsChildWith<engine::Animator>(door.object, 1, door.name, "Animator (the door)"),
            needsChild(places.object, 2, places.name),
        }))
        return p;
    for (const LevelRules& rules : kLevels) {
        // The RigidBody is demanded only where the level's row sets this flag; trailers of other
        // levels may go without one.
        if (!rules.trailerOnTheStretches) continue;
        const auto e = entryOfLevel(m.Trailer, "Trailer", rules.level);
        if (Problem p = needsComponent<engine::RigidBody>(e.object, e.name, "RigidBody")) return p;
    }
    return std::nullopt;
}

// The forklift hand-over switches its attach volume's collider off.
Problem attachVolumesProblem(const GameManager& m) {
    // Every entry needs its child 0, whichever level it belongs to; the collider below is asked of
    // the TimberForklift entry alone.
    for (std::size_t i = 0; i < m.AttachTriger.size(); ++i)
        if (Problem p = needsChild(m.AttachTriger[i], 0, "AttachTriger[" + n(i) + "]")) return p;
    const auto handOver = entryOfLevel(m.AttachTriger, "AttachTriger", Level::TimberForklift);
    return needsComponent<engine::BoxCollider>(handOver.object, handOver.name, "BoxCollider");
}

Problem scenePosesProblem(const GameManager& m) {
    // The length check stands ahead of the one on entry 12, so a list that is too short is
    // reported by its length. Entry 12 itself must have at least three children.
    return first({
        needsEntries(m.AllPlayerLastPointPos, parkingPosesNamed(), "AllPlayerLastPointPos"),
        needsEntries(m.Lvl8WalkAnimals, kAnimals, "Lvl8WalkAnimals"),
        needsChild(entryOrNull(m.Lvl8WalkAnimals, 12), 2, "Lvl8WalkAnimals[12]"),
    });
}

Problem sceneChildrenProblem(const GameManager& m) {
    // The numbers are the highest child indices needed, so these objects must have at least seven,
    // one and three children.
    return first({
        needsChild(m.ShipLvl4, 6, "ShipLvl4"),
        needsChild(m.ShipLvl5, 0, "ShipLvl5"),
        needsChild(m.Lvl6ForkLifterAnimation, 2, "Lvl6ForkLifterAnimation"),
    });
}

}  // namespace game
