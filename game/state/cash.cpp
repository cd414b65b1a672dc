#include "game/state/cash.hpp"

#include "engine/services/stored_settings.hpp"
#include "game/state/stored_keys.hpp"

namespace game {

std::int32_t readCash(const engine::StoredSettings& store) {
    return store.getInt(keys::TotalCash);
}

std::int32_t addCash(engine::StoredSettings& store, std::int32_t amount) {
    const std::int32_t total = saturatingAdd(readCash(store), amount);
    store.setInt(keys::TotalCash, total);
    return total;
}

}  // namespace game
