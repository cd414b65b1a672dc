#include "game/level/scene_reach.hpp"

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "engine/media/animator.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/level/game_manager.hpp"
#include "game/state/list_entry.hpp"

namespace game {

namespace {

using Problem = std::optional<std::string>;
constexpr std::size_t kParkingPoses = 20;
constexpr std::size_t kAnimals = 17;

std::string n(std::size_t i) {
    return std::to_string(i);
}

}  // namespace

Problem needsChild(const engine::SceneObject* o, std::size_t child, std::string_view what) {
    if (!o || child < o->childCount()) return std::nullopt;
    return std::string(what) + " ('" + o->path() + "') needs a child " + n(child) +
           " for the level scripts, and it has " + n(o->childCount());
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
    if (!o) return std::nullopt;
    return needsComponent<C>(&o->child(child), std::string(what) + "/" + n(child), kind);
}

Problem needsEntries(const std::vector<engine::SceneObject*>& list, std::size_t count,
                     std::string_view what) {
    if (list.size() >= count) return std::nullopt;
    return std::string(what) + " holds " + n(list.size()) + " entries; the level scripts use " +
           n(count);
}

}  // namespace

Problem first(std::initializer_list<Problem> problems) {
    for (const Problem& p : problems)
        if (p) return p;
    return std::nullopt;
}

Problem trailerPartsProblem(const GameManager& m) {
    const auto& t = m.Trailer;
    return first({
        needsChildWith<engine::Animator>(entryOrNull(t, 2), 1, "Trailer[2]", "Animator (a gate)"),
        needsChildWith<engine::Animator>(entryOrNull(t, 2), 2, "Trailer[2]", "Animator (a gate)"),
        needsChildWith<engine::BoxCollider>(entryOrNull(t, 3), 1, "Trailer[3]", "BoxCollider"),
        needsChildWith<engine::BoxCollider>(entryOrNull(t, 3), 2, "Trailer[3]", "BoxCollider"),
        needsChildWith<engine::Animator>(entryOrNull(t, 7), 1, "Trailer[7]", "Animator (the door)"),
        needsChild(entryOrNull(t, 8), 2, "Trailer[8]"),
        needsComponent<engine::RigidBody>(entryOrNull(t, 0), "Trailer[0]", "RigidBody"),
        needsComponent<engine::RigidBody>(entryOrNull(t, 6), "Trailer[6]", "RigidBody"),
        needsComponent<engine::RigidBody>(entryOrNull(t, 8), "Trailer[8]", "RigidBody"),
    });
}

Problem attachVolumesProblem(const GameManager& m) {
    for (std::size_t i = 0; i < m.AttachTriger.size(); ++i)
        if (Problem p = needsChild(m.AttachTriger[i], 0, "AttachTriger[" + n(i) + "]")) return p;
    return needsComponent<engine::BoxCollider>(entryOrNull(m.AttachTriger, 5), "AttachTriger[5]",
                                               "BoxCollider");
}

Problem scenePosesProblem(const GameManager& m) {
    return first({
        needsEntries(m.AllPlayerLastPointPos, kParkingPoses, "AllPlayerLastPointPos"),
        needsEntries(m.Lvl8WalkAnimals, kAnimals, "Lvl8WalkAnimals"),
        needsChild(entryOrNull(m.Lvl8WalkAnimals, 12), 2, "Lvl8WalkAnimals[12]"),
    });
}

Problem sceneChildrenProblem(const GameManager& m) {
    return first({
        needsChild(m.ShipLvl4, 6, "ShipLvl4"),
        needsChild(m.ShipLvl5, 0, "ShipLvl5"),
        needsChild(m.Lvl6ForkLifterAnimation, 2, "Lvl6ForkLifterAnimation"),
    });
}

}  // namespace game
