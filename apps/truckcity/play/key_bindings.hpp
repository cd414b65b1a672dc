#pragma once
// Which keys do what in the window. The defaults are in apps/truckcity/README.md; a player
// changes them in $XDG_CONFIG_HOME/truckcity/keys.json (default ~/.config/truckcity/), e.g.
//     { "throttle": ["Up", "W"], "pause": ["Escape", "P"] }
// Each entry replaces that action's keys; keys are SDL's names, in any case.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// throttle, brake, left, right (held), pause (Escape presses the pause button when shown),
// engine (E presses the engine's start button when shown), confirm (presses the shown panel's
// first button).
using KeyBindings = std::map<std::string, std::vector<std::string>>;

KeyBindings defaultKeyBindings();
std::filesystem::path keyBindingsFile();

struct KeyBindingsRead {
    KeyBindings bindings;
    // One line each, "FILE:LINE:COLUMN: what is wrong".
    std::vector<std::string> problems;
};

// The defaults with the entries of `text` over them. `knownKeys` are the key names the window
// can report; `fileName` names the file in problems. An unknown action or key is named (cut
// short, with the nearest known name) and skipped; an action left without a working key
// keeps its defaults, so that no player is left without a brake.
KeyBindingsRead parseKeyBindings(std::string_view text, const std::string& fileName,
                                 const std::vector<std::string>& knownKeys);

// The file read with SDL's key names. A missing file is no problem; what is wrong with a
// broken one is in `problem`, one line for each.
KeyBindings readKeyBindings(const std::filesystem::path& file, std::string& problem);

// The action a key does, if any.
std::optional<std::string> actionFor(const KeyBindings& bindings, const std::string& keyName);

}  // namespace app
