#include "game/state/stored_keys.hpp"

#include <algorithm>

#include "engine/services/stored_settings.hpp"

namespace game::keys {

std::string composedKey(std::string_view prefix, std::int32_t index) {
    // std::to_string writes the shortest decimal form, which is exactly the rule the keys
    // follow; INT32_MIN comes out right as well, since the conversion works in its own type.
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

namespace {

// "UnlockLevel12", "Vehicle0", and the prefix followed by "-" and digits for a negative index.
bool isComposedFrom(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) return false;
    std::string_view index = key.substr(prefix.size());
    if (index.starts_with('-')) index.remove_prefix(1);
    return !index.empty() &&
           std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string withArticle(KeyType type) {
    return type == KeyType::Int ? "an int" : "a float";
}

}  // namespace

std::optional<KeyType> typeTheGameReads(std::string_view key) {
    if (key == TotalCash || key == Save1 || isComposedFrom(key, UnlockLevelPrefix) ||
        isComposedFrom(key, VehiclePrefix))
        return KeyType::Int;
    if (key == Muics) return KeyType::Float;
    return std::nullopt;
}

const char* typeName(KeyType type) {
    return type == KeyType::Int ? "int" : "float";
}

std::vector<std::string> mistypedKeys(const engine::StoredSettings& store) {
    std::vector<std::string> lines;
    for (const engine::StoredEntry& entry : store.entries()) {
        const std::optional<KeyType> read = typeTheGameReads(entry.key);
        const KeyType held =
            std::holds_alternative<std::int32_t>(entry.value) ? KeyType::Int : KeyType::Float;
        if (!read || *read == held) continue;
        lines.push_back("the stored key \"" + entry.key + "\" holds " + withArticle(held) +
                        ", but the game reads it as " + withArticle(*read) +
                        ": it counts as absent until the game writes it again");
    }
    return lines;
}

}  // namespace game::keys
