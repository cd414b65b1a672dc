// The key bindings file, checked against the key names SDL can report.

#include <SDL2/SDL.h>

#include <fstream>
#include <sstream>

#include "apps/truckcity/play/key_bindings.hpp"

namespace app {

namespace {

// SDL names a key by its scancode's name ("Up", "W", "Keypad Enter"), the same names that key
// events carry; no SDL subsystem needs to be running to ask.
std::vector<std::string> sdlKeyNames() {
    std::vector<std::string> names;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
        if (name != nullptr && *name != '\0') names.emplace_back(name);
    }
    return names;
}

}  // namespace

KeyBindings readKeyBindings(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return defaultKeyBindings();
    std::ostringstream text;
    text << in.rdbuf();
    KeyBindingsRead read = parseKeyBindings(text.str(), file.string(), sdlKeyNames());
    for (const std::string& line : read.problems) problem += (problem.empty() ? "" : "\n") + line;
    return std::move(read.bindings);
}

}  // namespace app
