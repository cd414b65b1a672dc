#pragma once
// Thin owners for a SQLite connection and its prepared statements, used only by the settings
// store. Every failure becomes a SqliteFailure carrying SQLite's result code, so the opener can
// tell a damaged file (set it aside) from one it is not allowed to touch (report the path).

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::stored_detail {

class SqliteFailure : public std::runtime_error {
public:
    SqliteFailure(int code, const std::string& message);
    int code() const noexcept { return code_; }
    // The file is not a database, or its pages do not hold together.
    bool meansDamagedFile() const noexcept;

private:
    int code_;
};

struct SqliteCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// Opens (creating if needed) the file for reading and writing, with extended result codes.
SqliteHandle openSqlite(const std::filesystem::path& file);

// Runs fixed SQL text that takes no parameters (pragmas, schema).
void execute(sqlite3* db, const char* sql);

// Runs a pragma that answers with one value and returns that value as text.
std::string pragmaText(sqlite3* db, const char* sql);

[[noreturn]] void throwFailure(sqlite3* db, int code, std::string_view doing);

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql);

    void bindText(int index, std::string_view text);
    void bindInt(int index, std::int64_t value);
    void bindDouble(int index, double value);
    // True while a row is available; false once the statement is done.
    bool step();
    // Makes the statement ready for its next use and drops its bound values.
    void reset() noexcept;

    int columnType(int column) const;
    std::int64_t columnInt(int column) const;
    double columnDouble(int column) const;
    std::string_view columnText(int column) const;

private:
    sqlite3* db_ = nullptr;
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement_;
};

// Runs a prepared write to completion and leaves it ready for its next use, even on failure.
void runToCompletion(Statement& statement);

}  // namespace engine::stored_detail
