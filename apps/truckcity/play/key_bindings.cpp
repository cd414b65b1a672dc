#include "apps/truckcity/play/key_bindings.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

KeyBindings defaultKeyBindings() {
    return {{"throttle", {"Up", "W"}},
            {"brake", {"Down", "S"}},
            {"left", {"Left", "A"}},
            {"right", {"Right", "D"}},
            {"pause", {"Escape"}},
            {"engine", {"E"}},
            {"confirm", {"Return", "Keypad Enter"}}};
}

std::filesystem::path keyBindingsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path dir = config && *config
                                    ? std::filesystem::path(config)
                                    : std::filesystem::path(home ? home : ".") / ".config";
    return dir / "truckcity" / "keys.json";
}

KeyBindings readKeyBindings(const std::filesystem::path& file, std::string& problem) {
    KeyBindings bindings = defaultKeyBindings();
    std::ifstream in(file);
    if (!in) return bindings;
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = file.string() + " is not a JSON object of key lists; using the default keys";
        return bindings;
    }
    KeyBindings read = bindings;
    for (const auto& [action, keys] : doc.items()) {
        if (action == "gamepad") continue;  // the pad's own entry (pad_bindings.hpp)
        if (!bindings.contains(action)) {
            problem = file.string() + ": there is no action '" + action +
                      "' (throttle, brake, left, right, pause, confirm); using the default keys";
            return bindings;
        }
        const bool listOfNames =
            keys.is_array() &&
            std::all_of(keys.begin(), keys.end(), [](const auto& k) { return k.is_string(); });
        if (!listOfNames) {
            problem = file.string() + ": '" + action +
                      "' takes a list of key names; using the default keys";
            return bindings;
        }
        read[action] = keys.get<std::vector<std::string>>();
    }
    return read;
}

std::optional<std::string> actionFor(const KeyBindings& bindings, const std::string& keyName) {
    const std::string key = lower(keyName);
    for (const auto& [action, keys] : bindings)
        for (const std::string& k : keys)
            if (lower(k) == key) return action;
    return std::nullopt;
}

}  // namespace app
