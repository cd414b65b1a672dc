#include "engine/services/stored_settings_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine::stored_detail {
namespace {

// Long enough to wait out the settings command writing while the game runs.
constexpr int kBusyTimeoutMs = 2000;

// The value column's check keeps every row readable as its type: an int row holds a 32-bit
// integer, a float row a real (or NULL, which is how SQLite keeps a NaN).
constexpr const char* kCreateSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS settings (
    key TEXT PRIMARY KEY NOT NULL,
    type TEXT NOT NULL CHECK (type IN ('int', 'float')),
    value CHECK ((type = 'int' AND typeof(value) = 'integer'
                  AND value BETWEEN -2147483648 AND 2147483647)
              OR (type = 'float' AND typeof(value) IN ('real', 'null')))
) WITHOUT ROWID;
PRAGMA user_version = 1;
COMMIT;
)sql";

constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings ORDER BY key";

std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

float readFloat(const Statement& rows) {
    if (rows.columnType(2) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(rows.columnDouble(2));
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool anyFileAt(const std::filesystem::path& candidate) {
    std::error_code ignored;
    return std::filesystem::symlink_status(candidate, ignored).type() !=
           std::filesystem::file_type::not_found;
}

// A second damaged file in the same second gets "-2", "-3"...: setting a file aside must never
// replace one set aside before.
std::filesystem::path freeAsideName(const std::filesystem::path& file) {
    const std::filesystem::path base = withSuffix(file, ".damaged-" + utcStamp());
    std::filesystem::path candidate = base;
    for (int attempt = 2; anyFileAt(candidate) || anyFileAt(withSuffix(candidate, "-wal"));
         ++attempt) {
        candidate = base;
        candidate += '-';
        candidate += std::to_string(attempt);
    }
    return candidate;
}

void renameOrThrow(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw StoredSettingsError(from, "the settings file " + from.string() +
                                            " is damaged and could not be moved aside to " +
                                            to.string() + ": " + error.message());
    }
}

}  // namespace

SettingsFile::SettingsFile(const std::filesystem::path& file) {
    try {
        db_ = openSqlite(file);
        sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
        // While the file is only being examined, closing it must not fold its write-ahead log
        // into it: a damaged file goes aside exactly as it was found.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        checkIntegrity();
        const int version = schemaVersion();
        checkCanAdopt(version);
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        makeWritesDurable();
        if (version == 0) createSchema();
        upsert_ = Statement(db_.get(), kUpsert);
        deleteOne_ = Statement(db_.get(), "DELETE FROM settings WHERE key = ?1");
        deleteAll_ = Statement(db_.get(), "DELETE FROM settings");
    } catch (const SqliteFailure& failure) {
        if ((failure.code() & 0xff) == SQLITE_NOTADB) throw UnusableFile("it is not a database");
        if (failure.meansDamagedFile()) {
            throw UnusableFile(std::string("SQLite finds it damaged (") + failure.what() + ")");
        }
        throw StoredSettingsError(
            file, "can't use the settings file " + file.string() + ": " + failure.what());
    }
}

void SettingsFile::checkIntegrity() {
    std::string verdict = pragmaText(db_.get(), "PRAGMA integrity_check");
    if (verdict == "ok") return;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    throw UnusableFile("it fails SQLite's integrity check: " + verdict);
}

int SettingsFile::schemaVersion() {
    Statement statement(db_.get(), "PRAGMA user_version");
    return statement.step() ? static_cast<int>(statement.columnInt(0)) : 0;
}

void SettingsFile::checkCanAdopt(int version) {
    if (version > kSchemaVersion) {
        throw UnusableFile("it was written by a newer version of the game (schema " +
                           std::to_string(version) + ", this game knows up to " +
                           std::to_string(kSchemaVersion) + ")");
    }
    if (version == 0) {
        Statement objects(db_.get(), "SELECT count(*) FROM sqlite_master");
        if (objects.step() && objects.columnInt(0) != 0) {
            throw UnusableFile("it is a database, but not one of this game's settings files");
        }
        return;
    }
    try {
        Statement layout(db_.get(), "SELECT key, type, value FROM settings LIMIT 0");
    } catch (const SqliteFailure& failure) {
        if ((failure.code() & 0xff) != SQLITE_ERROR) throw;
        throw UnusableFile(std::string("its settings table is not the one this game writes: ") +
                           failure.what());
    }
}

void SettingsFile::makeWritesDurable() {
    // The write-ahead log makes a commit one append; synchronous=FULL syncs it to the disk
    // before the commit returns, so a saved value survives a killed process and a power cut.
    writeAheadLog_ = pragmaText(db_.get(), "PRAGMA journal_mode = WAL") == "wal";
    execute(db_.get(), "PRAGMA synchronous = FULL");
}

void SettingsFile::createSchema() {
    try {
        execute(db_.get(), kCreateSchema);
    } catch (const SqliteFailure&) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<StoredEntry> SettingsFile::readAll(std::vector<std::string>& problems) {
    std::vector<StoredEntry> entries;
    Statement rows(db_.get(), kSelectAll);
    while (rows.step()) {
        std::string key(rows.columnText(0));
        const std::string_view type = rows.columnText(1);
        if (type == "int" && rows.columnType(2) == SQLITE_INTEGER) {
            entries.push_back({std::move(key), clampToInt32(rows.columnInt(2))});
        } else if (type == "float") {
            entries.push_back({std::move(key), readFloat(rows)});
        } else {
            problems.push_back("the stored key \"" + key + "\" holds a value of type \"" +
                               std::string(type) + "\" that this game can't read; it is ignored");
        }
    }
    return entries;
}

void SettingsFile::put(std::string_view key, const StoredValue& value) {
    bindAndRunUpsert(key, value);
}

void SettingsFile::putAll(const std::vector<StoredEntry>& entries) {
    execute(db_.get(), "BEGIN IMMEDIATE");
    try {
        for (const StoredEntry& entry : entries) bindAndRunUpsert(entry.key, entry.value);
        execute(db_.get(), "COMMIT");
    } catch (...) {
        // After a failed COMMIT the transaction may still be open; it must not swallow the
        // next single write.
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SettingsFile::bindAndRunUpsert(std::string_view key, const StoredValue& value) {
    upsert_.bindText(1, key);
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        upsert_.bindText(2, "int");
        upsert_.bindInt(3, *integer);
    } else {
        upsert_.bindText(2, "float");
        upsert_.bindDouble(3, std::get<float>(value));
    }
    runToCompletion(upsert_);
}

void SettingsFile::remove(std::string_view key) {
    deleteOne_.bindText(1, key);
    runToCompletion(deleteOne_);
}

void SettingsFile::removeAll() {
    runToCompletion(deleteAll_);
}

void checkWritable(const std::filesystem::path& file) {
    // SQLite's own "unable to open database file" names neither the culprit nor the cause.
    // The directory must take new files too: the write-ahead log lives beside the store.
    const std::filesystem::path directory =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (access(directory.c_str(), W_OK | X_OK) != 0) {
        throw StoredSettingsError(directory, "the settings directory " + directory.string() +
                                                 " is not writable: " + std::strerror(errno));
    }
    if (anyFileAt(file) && access(file.c_str(), W_OK) != 0) {
        throw StoredSettingsError(file, "the settings file " + file.string() +
                                            " is not writable: " + std::strerror(errno));
    }
}

void ensureDirectory(const std::filesystem::path& directory) {
    if (directory.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!error && !std::filesystem::is_directory(directory, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        throw StoredSettingsError(directory, "can't create the settings directory " +
                                                 directory.string() + ": " + error.message());
    }
}

std::filesystem::path moveAside(const std::filesystem::path& file) {
    std::filesystem::path aside = freeAsideName(file);
    if (anyFileAt(file)) renameOrThrow(file, aside);
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = withSuffix(file, companion);
        if (anyFileAt(from)) renameOrThrow(from, withSuffix(aside, companion));
    }
    return aside;
}

}  // namespace engine::stored_detail
