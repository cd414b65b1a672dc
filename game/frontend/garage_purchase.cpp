#include "game/frontend/garage_purchase.hpp"

#include "engine/services/stored_settings.hpp"
#include "game/state/cash.hpp"
#include "game/state/stored_keys.hpp"

namespace game::frontend {

bool ownsVehicle(const engine::StoredSettings& store, std::int32_t vehicleIndex) {
    return store.getInt(keys::vehicleKey(vehicleIndex)) == 1;
}

Purchase buyVehicle(engine::StoredSettings& store, std::int32_t vehicleIndex, std::int32_t price) {
    if (ownsVehicle(store, vehicleIndex)) return Purchase::AlreadyOwned;
    const std::int32_t cash = readCash(store);
    if (cash < price) return Purchase::NotEnoughCash;
    store.setTogether({{std::string(keys::TotalCash), saturatingAdd(cash, -price)},
                       {keys::vehicleKey(vehicleIndex), std::int32_t{1}}});
    return Purchase::Bought;
}

}  // namespace game::frontend
