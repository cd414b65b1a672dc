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
// else's database, or written by a newer game. Such a file is set aside, never overwritten.
class UnusableFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SettingsFile {
public:
    // The version this game writes; a file with a higher one came from a newer game.
    static constexpr int kSchemaVersion = 1;

    // Throws UnusableFile for a file to set aside, StoredSettingsError for one the process
    // can't open or write.
    explicit SettingsFile(const std::filesystem::path& file);

    // Every stored entry, sorted by key. A row that can't be read as its type is left out and
    // described in `problems`.
    std::vector<StoredEntry> readAll(std::vector<std::string>& problems);

    // Each of these is one committed transaction; they throw SqliteFailure when it fails.
    void put(std::string_view key, const StoredValue& value);
    // All of them in one transaction, rolled back when any of them fails.
    void putAll(const std::vector<StoredEntry>& entries);
    void remove(std::string_view key);
    void removeAll();

    // False where the file system can't hold a write-ahead log; writes are then made durable
    // through a rollback journal, just as safely but more slowly.
    bool usesWriteAheadLog() const noexcept { return writeAheadLog_; }

private:
    void checkIntegrity();
    int schemaVersion();
    void checkCanAdopt(int version);
    void makeWritesDurable();
    void createSchema();
    void bindAndRunUpsert(std::string_view key, const StoredValue& value);

    SqliteHandle db_;
    Statement upsert_;
    Statement deleteOne_;
    Statement deleteAll_;
    bool writeAheadLog_ = false;
};

// Throws StoredSettingsError naming the directory or the file when either refuses writes.
void checkWritable(const std::filesystem::path& file);

// Creates the directory and its parents when missing.
void ensureDirectory(const std::filesystem::path& directory);

// Renames `file` (and its -wal, -shm and -journal companions) to `<file>.damaged-<UTC time>`,
// with a counter when that name is taken. Returns the new name of `file`.
std::filesystem::path moveAside(const std::filesystem::path& file);

}  // namespace engine::stored_detail
