// libFuzzer target for the key bindings reader: any bytes at all give bindings in which every
// action still has a key, and problems that stay short whatever the file holds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "apps/truckcity/play/key_bindings.hpp"

namespace {

// A few of SDL's key names; the reader's checks do not depend on which.
const std::vector<std::string> kKnownKeys = {
    "Up", "Down",  "Left",   "Right",        "W",         "A", "S", "D", "Escape",
    "P",  "Space", "Return", "Keypad Enter", "Left Shift"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::KeyBindingsRead read = app::parseKeyBindings(text, "keys.json", kKnownKeys);
    if (read.bindings.size() != app::defaultKeyBindings().size()) __builtin_trap();
    for (const auto& [action, keys] : read.bindings)
        if (keys.empty()) __builtin_trap();
    for (const std::string& problem : read.problems)
        if (problem.size() > 1000) __builtin_trap();
    return 0;
}
