/*
 * Lays a player's JSON key lists over the default bindings and gathers what is wrong as lines of
 * text instead of failing. parseKeyBindings() runs a Reader, which starts from the defaults and
 * replaces an action's list only when at least one of its keys is known. Key names are compared in
 * lower case both there and in actionFor(), while the bindings keep the player's spelling.
 */
#include "apps/truckcity/play/key_bindings.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/io/json_tree.hpp"
#include "engine/io/scene_problem.hpp"

namespace app {

namespace {

// A key name longer than any real one is someone's mistake, and is shown only in part.
constexpr std::size_t kLongestShownName = 40;

std::string lower(std::string s) {
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes above 127 can have as plain char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Control characters such as a line break become '?', so a name from the file can't split a
// problem over two lines. A name of 41 characters shows its first 40 and then "...".
std::string shown(const std::string& name) {
    std::string text =
        name.size() > kLongestShownName ? name.substr(0, kLongestShownName) + "..." : name;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return "'" + text + "'";
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// The views point into `candidates`, which outlives them here. When no name is close enough the
// hint is empty, so callers can append it unconditionally.
std::string nearest(const std::string& wrong, const std::vector<std::string>& candidates) {
    const std::vector<std::string_view> views(candidates.begin(), candidates.end());
    const std::string best = engine::closestName(wrong, views);
    return best.empty() ? std::string() : " (did you mean '" + best + "'?)";
}

// Good for one read(), since problems and bindings gather in read_. It holds the file name and the
// known keys by reference, so both must outlive it.
class Reader {
public:
    Reader(const std::string& fileName, const std::vector<std::string>& knownKeys)
        : fileName_(fileName), knownKeys_(knownKeys) {
        for (const std::string& k : knownKeys) knownLower_.push_back(lower(k));
        // read_ already holds the defaults here, because members are initialised before the
        // constructor's body runs. The action names therefore come from the default bindings.
        for (const auto& [action, keys] : read_.bindings) actions_.push_back(action);
    }

    KeyBindingsRead read(std::string_view text) {
        const engine::JsonDocument doc = engine::readJson(text);
        for (const engine::JsonIssue& issue : doc.issues)
            problem(issue.line, issue.column, issue.message);
        if (!doc.parsed) {
            // Makes sure there is a problem for the next line to extend; back() on an empty list
            // would be undefined.
            if (read_.problems.empty()) problem(0, 0, "the file can't be read as JSON");
            read_.problems.back() += "; using the default keys";
            return read_;
        }
        if (!doc.root.isObject()) {
            problem(doc.root,
                    "the file holds an object of key lists, {\"brake\": [\"Down\"]}, not " +
                        std::string(doc.root.describe()) + "; using the default keys");
            return read_;
        }
        for (const engine::JsonMember& m : doc.root.members) {
            if (m.key == "gamepad") continue;  // the pad's own entry (pad_bindings.hpp)
            readAction(m.key, m.value);
        }
        return read_;
    }

private:
    void problem(int line, int column, const std::string& message) {
        read_.problems.push_back(fileName_ + ":" + std::to_string(line) + ":" +
                                 std::to_string(column) + ": " + message);
    }
    void problem(const engine::JsonValue& at, const std::string& message) {
        problem(at.line, at.column, message);
    }

    // Checks from the outside in: the action's name, then that its value is a list, then each key.
    // An early return leaves the action's bindings as they were.
    void readAction(const std::string& action, const engine::JsonValue& keys) {
        if (!read_.bindings.contains(action)) {
            problem(keys, "there is no action " + shown(action) + nearest(action, actions_) +
                              "; the actions are " + listed(actions_));
            return;
        }
        const std::string keeps = "; it keeps its default keys, " + listed(read_.bindings[action]);
        if (!keys.isArray()) {
            problem(keys, "'" + action + "' takes a list of key names, not " +
                              std::string(keys.describe()) + keeps);
            return;
        }
        std::vector<std::string> working;
        for (const engine::JsonValue& key : keys.items)
            if (isKnownKey(action, key)) working.push_back(key.text);
        // Also true for an empty list. ["Up", "Foo"] becomes ["Up"] with one problem, while
        // ["Foo"] gives two problems, one for the key and one for the action, and changes nothing.
        if (working.empty()) {
            problem(keys, "'" + action + "' is left with no key that works" + keeps);
            return;
        }
        read_.bindings[action] = std::move(working);
    }

    // Reports the problem itself when it answers false, so the caller only has to skip the key.
    // Case is ignored: "w" passes when "W" is known.
    bool isKnownKey(const std::string& action, const engine::JsonValue& key) {
        if (!key.isString()) {
            problem(key, "'" + action + "' lists key names, not " + std::string(key.describe()));
            return false;
        }
        if (std::find(knownLower_.begin(), knownLower_.end(), lower(key.text)) != knownLower_.end())
            return true;
        problem(key, "'" + action + "': there is no key " + shown(key.text) +
                         nearest(key.text, knownKeys_));
        return false;
    }

    const std::string& fileName_;
    const std::vector<std::string>& knownKeys_;
    std::vector<std::string> knownLower_;
    std::vector<std::string> actions_;
    KeyBindingsRead read_{defaultKeyBindings(), {}};
};

}  // namespace

// These entries also define which actions a file may name: one that isn't here is reported as
// unknown. The map is sorted, so messages list the actions alphabetically, from brake to throttle.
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
    // An XDG_CONFIG_HOME that is set but empty counts as unset. Without HOME as well, the path
    // starts from the working directory: ./.config/truckcity/keys.json.
    std::filesystem::path dir = config && *config
                                    ? std::filesystem::path(config)
                                    : std::filesystem::path(home ? home : ".") / ".config";
    return dir / "truckcity" / "keys.json";
}

KeyBindingsRead parseKeyBindings(std::string_view text, const std::string& fileName,
                                 const std::vector<std::string>& knownKeys) {
    return Reader(fileName, knownKeys).read(text);
}

// A key bound to two actions does the alphabetically first, as the map is walked in order: with
// "W" under both brake and throttle, it brakes.
std::optional<std::string> actionFor(const KeyBindings& bindings, const std::string& keyName) {
    const std::string key = lower(keyName);
    for (const auto& [action, keys] : bindings)
        for (const std::string& k : keys)
            if (lower(k) == key) return action;
    return std::nullopt;
}

}  // namespace app
