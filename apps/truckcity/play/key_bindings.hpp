#pragma once
// Which keys do what in the window. The defaults are in apps/truckcity/README.md; a player
// changes them in $XDG_CONFIG_HOME/truckcity/keys.json (default ~/.config/truckcity/), e.g.
//     { "throttle": ["Up", "W"], "pause": ["Escape", "P"] }
// Each entry replaces that action's keys; keys are SDL's names, in any case.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

// throttle, brake, left, right (held), pause (Escape presses the pause button when shown),
// engine (E presses the engine's start button when shown), confirm (presses the shown panel's
// first button).
using KeyBindings = std::map<std::string, std::vector<std::string>>;

KeyBindings defaultKeyBindings();
std::filesystem::path keyBindingsFile();
// The defaults with the file's entries over them. A missing file is no problem; a broken one
// leaves the defaults and says what is wrong in `problem`.
KeyBindings readKeyBindings(const std::filesystem::path& file, std::string& problem);
// The action a key does, if any.
std::optional<std::string> actionFor(const KeyBindings& bindings, const std::string& keyName);

}  // namespace app
