/*
 * Lists, reads, writes and deletes entries of a settings store from command-line words, and turns
 * the outcome into an exit status. runSettingsCommand takes off --store, answers help, has
 * shapeProblem check the words, and only then opens the store and passes it to run. That order
 * matters: run and set index the words and dereference parsed numbers without checking again. Bad
 * usage ends before the store is opened, and an exception from opening or using it becomes
 * kStoreUnusable.
 */
#include "apps/truckcity/settings_command.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/services/stored_settings.hpp"
#include "game/state/stored_keys.hpp"

namespace {

// These numbers are the exit statuses that kUsage promises, so the two change together.
constexpr int kDone = 0;
constexpr int kAbsent = 1;
constexpr int kBadUsage = 2;
constexpr int kStoreUnusable = 3;

constexpr std::string_view kUsage =
    "usage: truckcity settings [--store PATH] list\n"
    "       truckcity settings [--store PATH] get KEY\n"
    "       truckcity settings [--store PATH] set int|float KEY VALUE\n"
    "       truckcity settings [--store PATH] delete KEY\n"
    "       truckcity settings [--store PATH] reset\n"
    "Without --store: $XDG_DATA_HOME/truckcity/settings.db (~/.local/share/truckcity/).\n"
    "Values print as 'KEY int VALUE' or 'KEY float VALUE'.\n"
    "Exit status: 0 done, 1 key absent (get, delete), 2 bad usage, 3 store unusable.\n";

// An empty store means no --store was given, which selects both the default path and the milder
// treatment of a damaged file. The first of words is the command, the rest its arguments.
struct Request {
    std::optional<std::string> store;
    std::vector<std::string> words;
};

// --store comes before the command, so that a key may be spelled like an option.
std::optional<Request> parse(const std::vector<std::string>& args) {
    Request request;
    std::size_t next = 0;
    // The loop ends at the first word that isn't --store, and a repeated option overrides the
    // earlier one: "--store a --store b list" leaves store = "b" and words = ["list"].
    while (next < args.size() && args[next] == "--store") {
        if (next + 1 == args.size() || args[next + 1].empty()) return std::nullopt;
        request.store = args[next + 1];
        next += 2;
    }
    request.words.assign(args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
    return request;
}

// to_chars without a precision writes the shortest text that reads back as the same float, so what
// get prints can be given to set unchanged: 0.1f prints as 0.1.
std::string formatFloat(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

void printEntry(std::ostream& out, const std::string& key, const engine::StoredValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        out << key << " int " << *integer << '\n';
    } else {
        // Whatever isn't an int32 is taken to be a float; std::get would throw for a third type,
        // so a new one needs a branch here.
        out << key << " float " << formatFloat(std::get<float>(value)) << '\n';
    }
}

template <typename Number>
std::optional<Number> parseWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12x" leaves ptr short of end. Empty text and values out
    // of range set error.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseInt(const std::string& text) {
    return parseWhole<std::int32_t>(text);
}

std::optional<float> parseFloat(const std::string& text) {
    const auto value = parseWhole<float>(text);
    // from_chars reads "inf" and "nan" as floats, so they are refused here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

int usageError(std::ostream& err, std::string_view problem) {
    if (!problem.empty()) err << "truckcity settings: " << problem << '\n';
    err << kUsage;
    return kBadUsage;
}

int list(engine::StoredSettings& store, std::ostream& out) {
    for (const engine::StoredEntry& entry : store.entries()) {
        printEntry(out, entry.key, entry.value);
    }
    return kDone;
}

int get(engine::StoredSettings& store, const std::string& key, std::ostream& out) {
    const std::optional<engine::StoredValue> value = store.find(key);
    // Nothing is printed for an absent key; the caller learns it from the exit status alone.
    if (!value) return kAbsent;
    printEntry(out, key, *value);
    return kDone;
}

// The words were checked by shapeProblem.
int set(engine::StoredSettings& store, const std::vector<std::string>& words) {
    const std::string& key = words[2];
    // shapeProblem has run the same parsers on the same words, so the optionals hold values here,
    // and a type other than "int" can only be "float".
    const bool saved = words[1] == "int" ? store.setInt(key, *parseInt(words[3]))
                                         : store.setFloat(key, *parseFloat(words[3]));
    return saved ? kDone : kStoreUnusable;
}

int remove(engine::StoredSettings& store, const std::string& key) {
    // Asked first so that a missing key and a failed deletion give different statuses.
    if (!store.hasKey(key)) return kAbsent;
    return store.deleteKey(key) ? kDone : kStoreUnusable;
}

// Checks the shape of the command before the store is opened, so that a typo never creates
// a settings directory.
std::string_view shapeProblem(const std::vector<std::string>& words) {
    // An empty result means no problem. The results are views of string literals, so they stay
    // valid after the call. This check comes before words[0] is read.
    if (words.empty()) return "no command given";
    const std::string& command = words[0];
    if (command == "list" || command == "reset") {
        return words.size() == 1 ? "" : "too many words";
    }
    if (command == "get" || command == "delete") {
        if (words.size() != 2) return "expected exactly one KEY";
        return words[1].empty() ? "a key can't be empty" : "";
    }
    if (command == "set") {
        if (words.size() != 4) return "expected set int|float KEY VALUE";
        if (words[2].empty()) return "a key can't be empty";
        // An empty read means no type is required for the key, and either int or float may be
        // stored. For a key read as an int, "set float KEY 1" stops here, before the value is
        // looked at.
        if (const auto read = game::keys::typeTheGameReads(words[2]);
            read && words[1] != game::keys::typeName(*read)) {
            // Stored with the other type, the game would read it as absent and overwrite it.
            return *read == game::keys::KeyType::Int
                       ? "the game reads this key as an int, not a float"
                       : "the game reads this key as a float, not an int";
        }
        if (words[1] == "int") return parseInt(words[3]) ? "" : "the value is not a 32-bit integer";
        if (words[1] == "float") {
            return parseFloat(words[3]) ? "" : "the value is not a finite number";
        }
        return "the type must be int or float";
    }
    return "unknown command";
}

int run(engine::StoredSettings& store, const std::vector<std::string>& words, std::ostream& out) {
    const std::string& command = words[0];
    if (command == "list") return list(store, out);
    if (command == "get") return get(store, words[1], out);
    if (command == "set") return set(store, words);
    if (command == "delete") return remove(store, words[1]);
    // Only reset can be left, as shapeProblem has refused unknown commands.
    return store.reset() ? kDone : kStoreUnusable;
}

}  // namespace

int runSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Request> request = parse(args);
    if (!request) return usageError(err, "--store needs a PATH");
    // Help must be answered before shapeProblem, which would call it an unknown command. It goes
    // to out with status 0, whereas usage after a mistake goes to err.
    if (request->words.size() == 1 &&
        (request->words[0] == "help" || request->words[0] == "--help")) {
        out << kUsage;
        return kDone;
    }
    if (const std::string_view problem = shapeProblem(request->words); !problem.empty()) {
        return usageError(err, problem);
    }
    // Covers finding the default path and opening the store as well as the command itself, so an
    // exception from any of them ends as a message and a status.
    try {
        auto toErr = [&err](std::string_view message) {
            err << "truckcity settings: " << message << '\n';
        };
        // A path the player typed is refused unless it holds a store; the own one is set aside
        // when it is damaged, as the game does.
        engine::StoredSettings store(
            request->store ? std::filesystem::path(*request->store)
                           : engine::StoredSettings::defaultPath(),
            toErr, request->store ? engine::ForeignFile::Refuse : engine::ForeignFile::SetAside);
        return run(store, request->words, out);
    } catch (const std::exception& failure) {
        err << "truckcity settings: " << failure.what() << '\n';
        return kStoreUnusable;
    }
}
