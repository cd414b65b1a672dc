#include "game/state/stored_keys.hpp"

namespace game::keys {

std::string composedKey(std::string_view prefix, std::int32_t index) {
    // std::to_string writes the shortest decimal form, which is exactly the rule the keys
    // follow; INT32_MIN comes out right as well, since the conversion works in its own type.
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

}  // namespace game::keys
