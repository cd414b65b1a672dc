#include "game/frontend/garage_purchase.hpp"

#include "engine/services/stored_settings.hpp"
#include "game/state/cash.hpp"
#include "game/state/stored_keys.hpp"

namespace game::frontend {

bool ownsVehicle(const engine::StoredSettings& store, std::int32_t vehicleIndex) {
    return store.getInt(keys::vehicleKey(vehicleIndex)) == 1;
}

Purchase buyVehicle(engine::StoredSettings& store, std::int32_t vehicleIndex, std::int32_t price) {
    // Decided on the values in the file, in the transaction that pays: cash another game
    // spent meanwhile can't be spent twice.
    Purchase outcome = Purchase::Bought;
    store.update([&](const engine::StoredSettings& now) -> std::vector<engine::StoredEntry> {
        const std::int32_t cash = readCash(now);
        if (ownsVehicle(now, vehicleIndex)) {
            outcome = Purchase::AlreadyOwned;
            return {};
        }
        if (cash < price) {
            outcome = Purchase::NotEnoughCash;
            return {};
        }
        outcome = Purchase::Bought;
        return {{std::string(keys::TotalCash), saturatingAdd(cash, -price)},
                {keys::vehicleKey(vehicleIndex), std::int32_t{1}}};
    });
    return outcome;
}

}  // namespace game::frontend
