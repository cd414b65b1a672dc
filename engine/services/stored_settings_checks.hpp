#pragma once
// Checks the settings store makes of its file that SQLite does not: whether a file is an
// SQLite database at all, whether its write-ahead log was damaged (SQLite quietly drops every
// change after a damaged frame), and a checksum for each row (SQLite's integrity check does not
// see a flipped byte inside a key or a value). Only the settings file uses these.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::stored_detail {

// True for a missing or empty file (a fresh store) and for a file that starts as every SQLite
// database does.
bool startsAsSqliteDatabase(const std::filesystem::path& file);

// What is wrong with the write-ahead log `wal`, or nothing when it is sound, missing, or only
// cut short at its end (a game killed while it wrote its last, unconfirmed change). A log is
// damaged when a frame fails its checksum although frames written after it are whole.
std::optional<std::string> writeAheadLogDamage(const std::filesystem::path& wal);

// A row's value as the file holds it: an integer, a real, or NULL (a float NaN).
struct StoredColumn {
    enum class Kind { Integer, Real, Null } kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
};

// The checksum kept beside each row: FNV-1a over the key, the type and the value's bits.
std::int64_t rowChecksum(std::string_view key, std::string_view type, const StoredColumn& value);

}  // namespace engine::stored_detail
