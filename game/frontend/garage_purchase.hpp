#pragma once
// Buying a vehicle with stored cash. The lowered cash and the owned vehicle are written in
// one transaction of the store, so that a game killed in the middle of a purchase has either
// paid and got the vehicle or neither.

#include <cstdint>

namespace engine {
class StoredSettings;
}

namespace game::frontend {

// Prices a scene may give: free up to a million, far beyond what a level pays (500).
inline constexpr std::int32_t kHighestPrice = 1'000'000;

enum class Purchase { AlreadyOwned, NotEnoughCash, Bought };

bool ownsVehicle(const engine::StoredSettings& store, std::int32_t vehicleIndex);

// Buys the vehicle when it is not owned yet and the stored cash covers `price` (0 to
// kHighestPrice); the cash left is the cash minus the price.
Purchase buyVehicle(engine::StoredSettings& store, std::int32_t vehicleIndex, std::int32_t price);

}  // namespace game::frontend
