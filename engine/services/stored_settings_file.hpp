#pragma once
// The settings store's SQLite file: opening and checking it, its schema, its reads and its
// committed writes; and setting a damaged file aside. Only StoredSettings uses this.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/stored_settings.hpp"
#include "engine/services/stored_sqlite.hpp"

namespace engine::stored_detail {

// The file is there but is not a settings store we can use: not a database, damaged, someone
// else's database, or written by a newer game. Such a file is set aside, never overwritten,
// or left alone where the player named it and it is not one of ours.
class UnusableFile : public std::runtime_error {
public:
    // `ours`: the file is a settings store of this game (damaged, or from a newer game).
    UnusableFile(const std::string& reason, bool ours) : std::runtime_error(reason), ours_(ours) {}
    bool ours() const noexcept { return ours_; }

private:
    bool ours_;
};

// Another game or the settings command held the file at a moment SQLite won't wait out
// (switching on the write-ahead log, for one); opening again shortly after works.
class FileBusy : public StoredSettingsError {
public:
    using StoredSettingsError::StoredSettingsError;
};

class SettingsFile {
public:
    // The version this game writes; a file with a higher one came from a newer game. Version 1
    // had no row checksums; such a file gains them when it is opened.
    static constexpr int kSchemaVersion = 2;

    // Throws UnusableFile for a file to set aside, StoredSettingsError for one the process
    // can't open or write.
    explicit SettingsFile(const std::filesystem::path& file);

    // Every stored entry, sorted by key. Throws UnusableFile when a row fails its checksum or
    // can't be read as its type: the file is damaged.
    std::vector<StoredEntry> readAll();
    // What readAll gave while the file was checked at opening.
    std::vector<StoredEntry> takeEntriesFoundAtOpening() { return std::move(found_); }

    // Runs `work` in one transaction that holds the file's write lock from its first read to
    // its commit, so that no other process writes in between; rolled back when `work` or the
    // commit throws. Throws SqliteFailure when the file refuses.
    template <typename Work>
    void inTransaction(Work&& work) {
        begin();
        try {
            work();
            commit();
        } catch (...) {
            rollback();
            throw;
        }
    }
    // Writes inside inTransaction.
    void put(std::string_view key, const StoredValue& value);
    void remove(std::string_view key);
    void removeAll();

    // False where the file system can't hold a write-ahead log; writes are then made durable
    // through a rollback journal, just as safely but more slowly.
    bool usesWriteAheadLog() const noexcept { return writeAheadLog_; }

private:
    void checkIsOurs(int version);
    void checkLog(const std::filesystem::path& file);
    void checkIntegrity();
    int schemaVersion();
    void checkCanAdopt(int version);
    void makeWritesDurable();
    void createSchema();
    void addChecksums();
    void begin();
    void commit();
    void rollback() noexcept;

    SqliteHandle db_;
    Statement upsert_;
    Statement deleteOne_;
    Statement deleteAll_;
    bool writeAheadLog_ = false;
    std::vector<StoredEntry> found_;
};

// Throws StoredSettingsError naming the directory or the file when either refuses writes.
void checkWritable(const std::filesystem::path& file);

// Creates the directory and its parents when missing.
void ensureDirectory(const std::filesystem::path& directory);

// Renames `file` (and its -wal, -shm and -journal companions) to `<file>.damaged-<UTC time>`,
// with a counter when that name is taken. Returns the new name of `file`.
std::filesystem::path moveAside(const std::filesystem::path& file);

}  // namespace engine::stored_detail
