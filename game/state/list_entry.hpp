#pragma once
// Reading a per-level or per-vehicle list at LevelNo or _index. The scenes must hold an entry
// for every level and vehicle the menus can choose; when one does not, the game says which
// list, which index and how long the list is, and carries on without that entry instead of
// reading past the end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/object_ref.hpp"

namespace game {

// "GameManager.levels[12]: outside the list, which holds 10 entries"
std::string outsideListMessage(std::string_view list, std::int32_t index, std::size_t length);
// "GameManager.levels[3]: the entry is not set"
std::string unsetEntryMessage(std::string_view list, std::int32_t index);

namespace detail {
template <class T>
T* pointerOf(T* entry) {
    return entry;
}
inline engine::SceneObject* pointerOf(const engine::ObjectRef& entry) {
    return entry.get();
}
template <class Entry>
using PointerOf = decltype(pointerOf(std::declval<const Entry&>()));
}  // namespace detail

// The entry at `index`, or nullptr after telling `report` why there is none. `list` names the
// list as "Class.field" for the message. Lists of pointers and of object references alike.
template <class Entry, class Report>
detail::PointerOf<Entry> entryAt(const std::vector<Entry>& entries, std::int32_t index,
                                 std::string_view list, Report&& report) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
        report(outsideListMessage(list, index, entries.size()));
        return nullptr;
    }
    auto* entry = detail::pointerOf(entries[static_cast<std::size_t>(index)]);
    if (entry == nullptr) report(unsetEntryMessage(list, index));
    return entry;
}

// The entry at `index`, or nullptr where the list holds none; asks quietly, for the places
// where an absent entry is part of the game (a level without a camera viewpoint) or is
// reported elsewhere.
template <class Entry>
detail::PointerOf<Entry> entryOrNull(const std::vector<Entry>& entries, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < entries.size()
               ? detail::pointerOf(entries[static_cast<std::size_t>(index)])
               : nullptr;
}

// Whether the list holds an entry at `index` that is set; asks quietly, as entryOrNull does.
template <class Entry>
bool hasEntry(const std::vector<Entry>& entries, std::int32_t index) {
    return entryOrNull(entries, index) != nullptr;
}

}  // namespace game
