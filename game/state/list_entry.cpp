/*
 * Words the two reports entryAt makes before returning nullptr; both work from the list's name,
 * not its contents.
 */
#include "game/state/list_entry.hpp"

namespace game {

// Length 1 gives "1 entry", length 0 "0 entries"; a negative index keeps its sign.
std::string outsideListMessage(std::string_view list, std::int32_t index, std::size_t length) {
    return std::string(list) + "[" + std::to_string(index) + "]: outside the list, which holds " +
           std::to_string(length) + (length == 1 ? " entry" : " entries");
}

std::string unsetEntryMessage(std::string_view list, std::int32_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]: the entry is not set";
}

}  // namespace game
