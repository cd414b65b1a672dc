#pragma once
// The player's saved progress: 32-bit integers and floats under string keys, kept in a SQLite
// file. Reads come from memory (the main menu reads "TotalCash" every frame); every write is
// committed to the file before it returns, so a killed game loses nothing it was told was
// saved. Not thread-safe: the game calls it from its main thread. See README.md for the file's
// durability, what happens to a damaged file, and the type rules.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

namespace stored_detail {
class SettingsFile;
}

// The store's file or its directory can't be used (read-only, missing and uncreatable, a
// damaged file that can't be moved aside). The message names the path.
class StoredSettingsError : public std::runtime_error {
public:
    StoredSettingsError(std::filesystem::path path, const std::string& message);
    const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

// A key holds exactly one of these; the type is the one of its last write.
using StoredValue = std::variant<std::int32_t, float>;

struct StoredEntry {
    std::string key;
    StoredValue value;
};

// What becomes of a file at the store's path that is not a settings store of this game (not
// an SQLite database, or someone else's database).
enum class ForeignFile {
    SetAside,  // the player's own store: whatever is there is ours, damaged; the game starts
    Refuse,    // a path the player typed: left untouched, and StoredSettingsError says why
};

class StoredSettings {
public:
    // Receives what the player or a tester should know: a damaged file set aside, a write
    // that could not be saved. Without one, messages go to stderr.
    using MessageSink = std::function<void(std::string_view)>;

    // Opens the store at `file`, creating it and its directory when missing. A file that is
    // damaged or was written by a newer game is moved aside to `<file>.damaged-<UTC time>`
    // (with its -wal, -shm and -journal files), reported, and replaced by a fresh store; so is
    // a file that is no store of ours, unless `foreign` says to refuse it. Throws
    // StoredSettingsError when the path can't be used.
    explicit StoredSettings(std::filesystem::path file, MessageSink messages = {},
                            ForeignFile foreign = ForeignFile::SetAside);
    StoredSettings(StoredSettings&&) noexcept;
    StoredSettings& operator=(StoredSettings&&) noexcept;
    ~StoredSettings();

    // `$XDG_DATA_HOME/truckcity/settings.db`, or `~/.local/share/truckcity/settings.db` when
    // XDG_DATA_HOME is unset, empty or relative.
    static std::filesystem::path defaultPath();
    static std::filesystem::path defaultPathFor(std::string_view xdgDataHome,
                                                std::string_view home);

    // A key stored with the other type reads as absent: the default comes back.
    std::int32_t getInt(std::string_view key) const { return getInt(key, 0); }
    std::int32_t getInt(std::string_view key, std::int32_t fallback) const {
        return read<std::int32_t>(key, fallback);
    }
    float getFloat(std::string_view key) const { return getFloat(key, 0.0f); }
    float getFloat(std::string_view key, float fallback) const {
        return read<float>(key, fallback);
    }
    // Whether the key has been written, with either type.
    bool hasKey(std::string_view key) const { return values_.contains(key); }
    std::optional<StoredValue> find(std::string_view key) const;
    // Every key, sorted by key.
    std::vector<StoredEntry> entries() const;

    // Each write is committed before it returns and answers true. When the file refuses it
    // (disk full, file gone bad), the change still holds for this run, the sink hears why,
    // and the answer is false.
    bool setInt(std::string_view key, std::int32_t value);
    bool setFloat(std::string_view key, float value);
    // Writes every entry in one transaction: a game killed during the write keeps all of them
    // or none, never some (a purchase lowers the cash and adds the vehicle together). The
    // same answer and the same in-memory rule as the single writes.
    bool setTogether(const std::vector<StoredEntry>& entries);
    bool deleteKey(std::string_view key);
    // Deletes every key.
    bool reset();

    // Changes that add to what is stored (a reward, a purchase) read and write in one
    // transaction: `change` sees the values as the file holds them now, written meanwhile by
    // another game or the settings command included, and returns the entries to write. Two
    // games on one store thus both count. The same answer and in-memory rule as the writes.
    using Change = std::function<std::vector<StoredEntry>(const StoredSettings& now)>;
    bool update(const Change& change);

    // Writes again what the file refused during the run; the game calls it before it quits.
    // True when nothing is left unsaved; otherwise the sink hears what is lost.
    bool saveUnsaved();
    bool hasUnsaved() const noexcept { return !unsaved_.empty(); }

    const std::filesystem::path& path() const noexcept { return path_; }
    // Where a damaged file found at opening was moved, if one was.
    const std::optional<std::filesystem::path>& damagedFileMovedTo() const noexcept {
        return movedAside_;
    }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };

    // Inline: the menus read every frame, and a read is one hash lookup.
    template <typename T>
    T read(std::string_view key, T fallback) const {
        const auto found = values_.find(key);
        if (found == values_.end()) return fallback;
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? *value : fallback;
    }

    // A write waiting for the file: a value, or nothing for a deleted key.
    using Pending = std::map<std::string, std::optional<StoredValue>, std::less<>>;

    void open(ForeignFile foreign);
    void openFile();
    void setAsideDamagedFile(const std::string& reason);
    void reloadFromFile();
    bool write(const std::vector<StoredEntry>& entries, const Change& change);
    void remember(std::string_view key, const StoredValue& value);
    void forget(std::string_view key);
    void report(const std::string& message) const;

    std::filesystem::path path_;
    MessageSink messages_;
    Pending unsaved_;
    std::optional<std::filesystem::path> movedAside_;
    std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>> values_;
    std::unique_ptr<stored_detail::SettingsFile> file_;
};

}  // namespace engine
