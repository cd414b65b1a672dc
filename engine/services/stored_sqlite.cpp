/*
 * Wraps SQLite's C interface so that a failed open, script, prepare, bind or step throws a
 * SqliteFailure carrying the result code and a readable message. A connection comes from
 * openSqlite; whole scripts go through execute, while a Statement is prepared once, bound, stepped
 * and read column by column. runToCompletion ends each run with a reset, which lets the same
 * prepared statement be bound again for the next row.
 */
#include "engine/services/stored_sqlite.hpp"

#include <cstring>

namespace engine::stored_detail {

SqliteFailure::SqliteFailure(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

bool SqliteFailure::meansDamagedFile() const noexcept {
    // The low byte is the primary code, so extended codes match too: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void throwFailure(sqlite3* db, int code, std::string_view doing) {
    std::string message(doing);
    message += ": ";
    // The connection's message describes its latest failed call, so it must be read before
    // anything else runs on it.
    message += db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // "unable to open database file" alone does not tell a player what to fix.
    const int primary = code & 0xff;
    const bool fromTheSystem =
        primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_READONLY;
    if (db != nullptr && fromTheSystem && sqlite3_system_errno(db) != 0) {
        message += " (";
        message += std::strerror(sqlite3_system_errno(db));
        message += ")";
    }
    throw SqliteFailure(code, message);
}

SqliteHandle openSqlite(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails; owning it before the check
    // releases it on the throw and lets throwFailure read its message.
    SqliteHandle db(raw);
    if (code != SQLITE_OK) throwFailure(db.get(), code, "opening the file");
    sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

void execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (code == SQLITE_OK) return;
    std::string message = error != nullptr ? error : sqlite3_errstr(code);
    sqlite3_free(error);
    throw SqliteFailure(code, message);
}

std::string pragmaText(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    if (!statement.step()) return {};
    return std::string(statement.columnText(0));
}

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    // Only the first statement in `sql` is compiled, so scripts of several belong in execute.
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement_.reset(raw);
    if (code != SQLITE_OK) throwFailure(db, code, "preparing a statement");
}

void Statement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    const int code = sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK) throwFailure(db_, code, "binding a value");
}

void Statement::bindInt(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(statement_.get(), index, value);
    if (code != SQLITE_OK) throwFailure(db_, code, "binding a value");
}

void Statement::bindDouble(int index, double value) {
    const int code = sqlite3_bind_double(statement_.get(), index, value);
    if (code != SQLITE_OK) throwFailure(db_, code, "binding a value");
}

bool Statement::step() {
    const int code = sqlite3_step(statement_.get());
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    throwFailure(db_, code, "running a statement");
}

void Statement::reset() noexcept {
    // The result is ignored because it only repeats the error of the last step, which step() has
    // already thrown.
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

int Statement::columnType(int column) const {
    return sqlite3_column_type(statement_.get(), column);
}

std::int64_t Statement::columnInt(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

double Statement::columnDouble(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

std::string_view Statement::columnText(int column) const {
    // Fetch the text before its byte count, since the fetch may convert the value. The view lasts
    // only until the next step or reset; NULL reads as empty.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

void runToCompletion(Statement& statement) {
    // Resets even when a step throws; SQLite refuses new bindings on a statement still in mid-run.
    struct ResetOnExit {
        Statement& statement;
        ~ResetOnExit() { statement.reset(); }
    } resetOnExit{statement};
    while (statement.step()) {
    }
}

}  // namespace engine::stored_detail
