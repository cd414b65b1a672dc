/*
 * Reads and changes the stored cash total, with the addition done inside the store's update
 * callback.
 */
#include "game/state/cash.hpp"

#include "engine/services/stored_settings.hpp"
#include "game/state/stored_keys.hpp"

namespace game {

std::int32_t readCash(const engine::StoredSettings& store) {
    return store.getInt(keys::TotalCash);
}

std::int32_t addCash(engine::StoredSettings& store, std::int32_t amount,
                     std::vector<engine::StoredEntry> alongside) {
    std::int32_t total = 0;
    store.update([&](const engine::StoredSettings& now) {
        total = saturatingAdd(readCash(now), amount);
        // A copy, so the caller's extra entries stay unchanged and the new total is written
        // together with them.
        std::vector<engine::StoredEntry> entries = alongside;
        entries.push_back({std::string(keys::TotalCash), total});
        return entries;
    });
    return total;
}

}  // namespace game
