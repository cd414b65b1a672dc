#include "engine/services/stored_settings_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/services/stored_settings_checks.hpp"

namespace engine::stored_detail {
namespace {

// Long enough to wait out the settings command, or a second game, writing at the same time.
constexpr int kBusyTimeoutMs = 2000;

// The value column's check keeps every row readable as its type: an int row holds a 32-bit
// integer, a float row a real (or NULL, which is how SQLite keeps a NaN). The checksum covers
// the key, the type and the value, so that a flipped byte is found instead of read as another
// key or value.
constexpr const char* kCreateSchema = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS settings (
    key TEXT PRIMARY KEY NOT NULL,
    type TEXT NOT NULL CHECK (type IN ('int', 'float')),
    value CHECK ((type = 'int' AND typeof(value) = 'integer'
                  AND value BETWEEN -2147483648 AND 2147483647)
              OR (type = 'float' AND typeof(value) IN ('real', 'null'))),
    checksum INTEGER NOT NULL
) WITHOUT ROWID;
PRAGMA user_version = 2;
COMMIT;
)sql";

constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value, checksum) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value, "
    "checksum = excluded.checksum";
constexpr const char* kSelectAll = "SELECT key, type, value, checksum FROM settings ORDER BY key";

StoredColumn columnOf(const Statement& rows, int column) {
    switch (rows.columnType(column)) {
        case SQLITE_INTEGER:
            return {StoredColumn::Kind::Integer, rows.columnInt(column), 0};
        case SQLITE_FLOAT:
            return {StoredColumn::Kind::Real, 0, rows.columnDouble(column)};
        default:
            return {};
    }
}

StoredColumn columnOf(const StoredValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return {StoredColumn::Kind::Integer, *integer, 0};
    const float real = std::get<float>(value);
    if (std::isnan(real)) return {};  // SQLite keeps a NaN as NULL
    return {StoredColumn::Kind::Real, 0, real};
}

std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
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
    if (!startsAsSqliteDatabase(file)) throw UnusableFile("it is not an SQLite database", false);
    bool ours = false;
    try {
        db_ = openSqlite(file);
        sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
        // While the file is only being examined, closing it must not fold its write-ahead log
        // into it: a damaged file goes aside exactly as it was found.
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // One read, so that another game creating the schema meanwhile is seen whole or not
        // at all.
        int version = 0;
        inTransaction([&] {
            version = schemaVersion();
            checkCanAdopt(version);
        });
        ours = version > 0;
        checkLog(file);
        checkIntegrity();
        if (version == kSchemaVersion) found_ = readAll();
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        makeWritesDurable();
        if (version == 0) createSchema();
        if (version == 1) {
            addChecksums();
            found_ = readAll();
        }
        upsert_ = Statement(db_.get(), kUpsert);
        deleteOne_ = Statement(db_.get(), "DELETE FROM settings WHERE key = ?1");
        deleteAll_ = Statement(db_.get(), "DELETE FROM settings");
    } catch (const SqliteFailure& failure) {
        if ((failure.code() & 0xff) == SQLITE_NOTADB)
            throw UnusableFile("it is not a database", false);
        if (failure.meansDamagedFile()) {
            throw UnusableFile(std::string("SQLite finds it damaged (") + failure.what() + ")",
                               ours);
        }
        const std::string message =
            "can't use the settings file " + file.string() + ": " + failure.what();
        if ((failure.code() & 0xff) == SQLITE_BUSY) throw FileBusy(file, message);
        throw StoredSettingsError(file, message);
    }
}

void SettingsFile::checkLog(const std::filesystem::path& file) {
    std::filesystem::path wal = file;
    wal += "-wal";
    std::error_code ignored;
    if (!std::filesystem::exists(wal, ignored)) return;
    // Holding the write lock, no other game appends to the log or starts it afresh while it
    // is read.
    std::optional<std::string> damage;
    inTransaction([&] { damage = writeAheadLogDamage(wal); });
    if (damage)
        throw UnusableFile(*damage + ", and what it held would be lost without a word", true);
}

void SettingsFile::checkIntegrity() {
    std::string verdict = pragmaText(db_.get(), "PRAGMA integrity_check");
    if (verdict == "ok") return;
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    throw UnusableFile("it fails SQLite's integrity check: " + verdict, true);
}

int SettingsFile::schemaVersion() {
    Statement statement(db_.get(), "PRAGMA user_version");
    return statement.step() ? static_cast<int>(statement.columnInt(0)) : 0;
}

void SettingsFile::checkCanAdopt(int version) {
    if (version > kSchemaVersion) {
        throw UnusableFile("it was written by a newer version of the game (schema " +
                               std::to_string(version) + ", this game knows up to " +
                               std::to_string(kSchemaVersion) + ")",
                           true);
    }
    if (version == 0) {
        Statement objects(db_.get(), "SELECT count(*) FROM sqlite_master");
        if (objects.step() && objects.columnInt(0) != 0) {
            throw UnusableFile("it is a database, but not one of this game's settings files",
                               false);
        }
        return;
    }
    try {
        Statement layout(db_.get(), version == 1 ? "SELECT key, type, value FROM settings LIMIT 0"
                                                 : "SELECT key, type, value, checksum FROM "
                                                   "settings LIMIT 0");
    } catch (const SqliteFailure& failure) {
        if ((failure.code() & 0xff) != SQLITE_ERROR) throw;
        throw UnusableFile(
            std::string("its settings table is not the one this game writes: ") + failure.what(),
            false);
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

void SettingsFile::addChecksums() {
    inTransaction([&] {
        if (schemaVersion() != 1) return;  // another game added them meanwhile
        execute(db_.get(), "ALTER TABLE settings ADD COLUMN checksum INTEGER NOT NULL DEFAULT 0");
        Statement rows(db_.get(), "SELECT key, type, value FROM settings");
        Statement update(db_.get(), "UPDATE settings SET checksum = ?2 WHERE key = ?1");
        while (rows.step()) {
            update.bindText(1, rows.columnText(0));
            update.bindInt(2,
                           rowChecksum(rows.columnText(0), rows.columnText(1), columnOf(rows, 2)));
            runToCompletion(update);
        }
        execute(db_.get(), "PRAGMA user_version = 2");
    });
}

std::vector<StoredEntry> SettingsFile::readAll() {
    std::vector<StoredEntry> entries;
    Statement rows(db_.get(), kSelectAll);
    while (rows.step()) {
        std::string key(rows.columnText(0));
        const std::string_view type = rows.columnText(1);
        const StoredColumn value = columnOf(rows, 2);
        const bool readable = (type == "int" && value.kind == StoredColumn::Kind::Integer) ||
                              (type == "float" && value.kind != StoredColumn::Kind::Integer);
        if (!readable || rowChecksum(key, type, value) != rows.columnInt(3)) {
            throw UnusableFile("the stored key \"" + key.substr(0, 60) +
                                   "\" fails its checksum: the file is damaged",
                               true);
        }
        if (value.kind == StoredColumn::Kind::Integer)
            entries.push_back({std::move(key), clampToInt32(value.integer)});
        else if (value.kind == StoredColumn::Kind::Real)
            entries.push_back({std::move(key), static_cast<float>(value.real)});
        else
            entries.push_back({std::move(key), std::numeric_limits<float>::quiet_NaN()});
    }
    return entries;
}

void SettingsFile::begin() {
    execute(db_.get(), "BEGIN IMMEDIATE");
}

void SettingsFile::commit() {
    execute(db_.get(), "COMMIT");
}

void SettingsFile::rollback() noexcept {
    // After a failed COMMIT the transaction may still be open; it must not swallow the next
    // write.
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SettingsFile::put(std::string_view key, const StoredValue& value) {
    const StoredColumn column = columnOf(value);
    const bool integer = std::holds_alternative<std::int32_t>(value);
    const std::string_view type = integer ? "int" : "float";
    upsert_.bindText(1, key);
    upsert_.bindText(2, type);
    if (integer)
        upsert_.bindInt(3, std::get<std::int32_t>(value));
    else
        upsert_.bindDouble(3, std::get<float>(value));
    upsert_.bindInt(4, rowChecksum(key, type, column));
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
