#pragma once
// The player's cash. It is a 32-bit stored integer, and every change reads it, adds and writes
// it back; the sum saturates at the ends of the 32-bit range, so a player who keeps replaying
// levels ends at the largest amount instead of wrapping to a debt.

#include <cstdint>
#include <vector>

#include "engine/services/stored_settings.hpp"

namespace game {

// a + b, held at INT32_MAX / INT32_MIN instead of overflowing.
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

// Cash paid for completing a level, and for a rewarded ad watched outside the garage.
inline constexpr std::int32_t kLevelReward = 500;
inline constexpr std::int32_t kRewardedAdReward = 1000;

std::int32_t readCash(const engine::StoredSettings& store);
// Reads "TotalCash", adds `amount` (negative to spend) with saturation, writes the result
// back, with `alongside` in the same transaction, and returns it. The read and the write are
// one transaction of the store, so that another game on the same store, or the settings
// command, adding meanwhile is counted, not overwritten.
std::int32_t addCash(engine::StoredSettings& store, std::int32_t amount,
                     std::vector<engine::StoredEntry> alongside = {});

}  // namespace game
