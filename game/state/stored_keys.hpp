#pragma once
// Every key the game keeps in the player's stored settings, and the two keys it composes from
// an index. Nothing else in the game spells a stored key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class StoredSettings;
}

namespace game::keys {

// The player's cash: a 32-bit integer, absent reads 0.
inline constexpr std::string_view TotalCash = "TotalCash";
// 1 once the player has accepted the privacy notice.
inline constexpr std::string_view Save1 = "Save1";
// The master volume, a float 0..1; absent reads 0.0, which silences the game.
inline constexpr std::string_view Muics = "Muics";
// Prefixes: "UnlockLevel3" is 1 once level index 3 has been completed, "Vehicle2" is 1 once
// vehicle 2 is owned.
inline constexpr std::string_view UnlockLevelPrefix = "UnlockLevel";
inline constexpr std::string_view VehiclePrefix = "Vehicle";

// The prefix followed directly by the index in decimal: no sign, no leading zeros, no
// separator. A negative index has no key of its own; it gets the prefix followed by "-" and
// its digits, so that it can never collide with a real level's or vehicle's key.
std::string composedKey(std::string_view prefix, std::int32_t index);

inline std::string unlockLevelKey(std::int32_t levelIndex) {
    return composedKey(UnlockLevelPrefix, levelIndex);
}
inline std::string vehicleKey(std::int32_t vehicleIndex) {
    return composedKey(VehiclePrefix, vehicleIndex);
}

// The type the game reads a key with ("TotalCash", "UnlockLevel3": int; "Muics": float), or
// nothing for a key the game does not read. A key stored with the other type reads as absent.
enum class KeyType { Int, Float };
std::optional<KeyType> typeTheGameReads(std::string_view key);
const char* typeName(KeyType type);

// One line for each stored key whose type is not the one the game reads it with.
std::vector<std::string> mistypedKeys(const engine::StoredSettings& store);

}  // namespace game::keys
