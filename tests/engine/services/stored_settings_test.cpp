/*
 * Drives StoredSettings through real files in temporary directories: values go in through one
 * store and are read back through another on the same path, which shows what reached the file
 * instead of what the first store remembers. Other tests lock, alter or replace the file with
 * plain SQLite calls or raw bytes, then check the outcome and the text of the report. Raw edits
 * need the store closed first, hence the inner scopes. A file that can't be used is either moved
 * aside with one report or refused with a StoredSettingsError.
 */
#include "engine/services/stored_settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/services/temp_dir.hpp"

namespace {

using engine::StoredSettings;
using engine::StoredSettingsError;
using tc_test::TempDir;
using ::testing::HasSubstr;

class StoredSettingsTest : public ::testing::Test {
protected:
    // Each call opens the same file anew, so a test can close one store and reopen it, or hold two
    // at once. Reports from all of them collect in messages, so its size counts the reports of the
    // whole test.
    StoredSettings open() {
        return StoredSettings(file, [this](std::string_view m) { messages.emplace_back(m); });
    }

    TempDir dir;
    std::filesystem::path file = dir / "settings.db";
    std::vector<std::string> messages;
};

// Runs SQL on the file the way another program would, outside the store.
void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The text belongs to SQLite until sqlite3_free, so it is copied first. The result is asserted
    // only after the close, because a failing ASSERT leaves the function at once.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

// --- reading and types --------------------------------------------------------------------

struct ReadCase {
    const char* what;
    // Returns float so that int and float reads fit one table; the ints used here, such as 1500,
    // are exact as floats.
    std::function<float(const StoredSettings&)> read;
    float expected;
};

TEST_F(StoredSettingsTest, ReadsKeepTheirTypeAndDefaultsBeforeAndAfterReopening) {
    {
        StoredSettings store = open();
        store.setInt("TotalCash", 1500);
        store.setFloat("Muics", 0.25f);
    }
    // A read of the wrong type behaves like a read of an absent key: Muics holds 0.25, yet getInt
    // gives the default 7, with no conversion to 0.
    const std::vector<ReadCase> cases = {
        {"int", [](auto& s) { return s.getInt("TotalCash"); }, 1500},
        {"int, default unused", [](auto& s) { return s.getInt("TotalCash", 7); }, 1500},
        {"absent int", [](auto& s) { return s.getInt("UnlockLevel3"); }, 0},
        {"absent int, default", [](auto& s) { return s.getInt("UnlockLevel3", 7); }, 7},
        {"float read as int", [](auto& s) { return s.getInt("Muics", 7); }, 7},
        {"float", [](auto& s) { return s.getFloat("Muics"); }, 0.25f},
        {"float, default unused", [](auto& s) { return s.getFloat("Muics", 9.0f); }, 0.25f},
        {"absent float", [](auto& s) { return s.getFloat("Volume"); }, 0.0f},
        {"absent float, default", [](auto& s) { return s.getFloat("Volume", 0.5f); }, 0.5f},
        {"int read as float", [](auto& s) { return s.getFloat("TotalCash", 0.5f); }, 0.5f},
    };
    const StoredSettings reopened = open();
    for (const ReadCase& c : cases) EXPECT_EQ(c.read(reopened), c.expected) << c.what;
    EXPECT_TRUE(reopened.hasKey("TotalCash"));
    EXPECT_TRUE(reopened.hasKey("Muics"));
    EXPECT_FALSE(reopened.hasKey("Save1"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(StoredSettingsTest, ExtremeValuesAndOddKeysComeBackBitForBit) {
    // The explicit length 10 keeps the bytes after the embedded nul, which would otherwise end the
    // key at three characters. The empty key is an ordinary key, and the quotes and semicolon
    // would break a statement that pasted the key into its SQL.
    const std::vector<std::pair<std::string, engine::StoredValue>> stored = {
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"negative zero", -0.0f},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"largest float", std::numeric_limits<float>::max()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"", 1},
        {"key with spaces and 'quotes'; DROP TABLE settings", 2},
        {std::string("nul\0inside", 10), 3},
        {"Lastwagen \xc3\xbc \xe2\x82\xac", 4},
    };
    {
        StoredSettings store = open();
        for (const auto& [key, value] : stored) {
            ASSERT_TRUE(std::holds_alternative<float>(value)
                            ? store.setFloat(key, std::get<float>(value))
                            : store.setInt(key, std::get<std::int32_t>(value)));
        }
    }
    const StoredSettings reopened = open();
    ASSERT_EQ(reopened.entries().size(), stored.size());
    for (const auto& [key, value] : stored) {
        const auto found = reopened.find(key);
        ASSERT_TRUE(found.has_value()) << key;
        ASSERT_EQ(found->index(), value.index()) << key;
        if (const auto* f = std::get_if<float>(&value)) {
            // Compared as bits because == can't judge these: NaN is unequal to itself, and -0.0f
            // equals 0.0f, so a lost sign would pass.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*found)),
                      std::bit_cast<std::uint32_t>(*f))
                << key;
        } else {
            EXPECT_EQ(std::get<std::int32_t>(*found), std::get<std::int32_t>(value)) << key;
        }
    }
}

TEST_F(StoredSettingsTest, TheLastWriteDecidesAKeysType) {
    {
        StoredSettings store = open();
        store.setInt("Muics", 1);
        store.setFloat("Muics", 0.75f);
    }
    const StoredSettings reopened = open();
    EXPECT_EQ(reopened.getInt("Muics", -1), -1);
    EXPECT_EQ(reopened.getFloat("Muics"), 0.75f);
}

TEST_F(StoredSettingsTest, EntriesAreSortedByKey) {
    StoredSettings store = open();
    store.setInt("Vehicle1", 1);
    store.setFloat("Muics", 1.0f);
    store.setInt("TotalCash", 500);
    std::vector<std::string> keys;
    for (const auto& entry : store.entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Muics", "TotalCash", "Vehicle1"}));
}

// --- writes -------------------------------------------------------------------------------

TEST_F(StoredSettingsTest, EverySetIsInTheFileBeforeItReturns) {
    // Stays open to the end, so the reader can't be seeing values that were only written on close.
    StoredSettings writer = open();
    writer.setInt("TotalCash", 500);
    writer.setFloat("Muics", 0.5f);
    // A second reader of the same file, while the writer stays open, sees both values.
    const StoredSettings reader = open();
    EXPECT_EQ(reader.getInt("TotalCash"), 500);
    EXPECT_EQ(reader.getFloat("Muics"), 0.5f);
}

TEST_F(StoredSettingsTest, DeleteAndResetLastAcrossReopening) {
    {
        StoredSettings store = open();
        store.setInt("Vehicle0", 1);
        store.setInt("Vehicle1", 1);
        store.setInt("TotalCash", 900);
        EXPECT_TRUE(store.deleteKey("Vehicle1"));
        // Deleting an absent key also returns true, so the result doesn't tell whether the key was
        // there.
        EXPECT_TRUE(store.deleteKey("NeverWritten"));
        EXPECT_FALSE(store.hasKey("Vehicle1"));
    }
    {
        StoredSettings store = open();
        EXPECT_FALSE(store.hasKey("Vehicle1"));
        EXPECT_EQ(store.getInt("Vehicle0"), 1);
        EXPECT_TRUE(store.reset());
        EXPECT_TRUE(store.entries().empty());
    }
    EXPECT_TRUE(open().entries().empty());
}

TEST_F(StoredSettingsTest, AWriteTheFileRefusesIsReportedAndHoldsForTheRun) {
    StoredSettings store = open();
    store.setInt("TotalCash", 100);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Holds SQLite's write lock from a second connection, so the store's next write can't get it
    // and fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The refused value still counts in this store's memory: it answers 600 while the file keeps
    // 100, as the reopening below shows.
    EXPECT_FALSE(store.setInt("TotalCash", 600));
    EXPECT_EQ(store.getInt("TotalCash"), 600);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr("\"TotalCash\""));
    EXPECT_THAT(messages[0], HasSubstr(file.string()));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(open().getInt("TotalCash"), 100);
    EXPECT_TRUE(store.setInt("TotalCash", 700));
    EXPECT_EQ(open().getInt("TotalCash"), 700);
}

// A purchase writes the cash and the vehicle together: when the file refuses the second value,
// the first is rolled back with it, and no transaction stays open to swallow later writes.
TEST_F(StoredSettingsTest, AJointWriteRefusedHalfWayLandsNeitherValue) {
    StoredSettings store = open();
    store.setInt("TotalCash", 100);
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open with the
    // TotalCash row already changed, so the store itself has to roll back. The trigger looks at
    // Vehicle1 alone; other keys still pass.
    runSql(file,
           "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'Vehicle1' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_FALSE(
        store.setTogether({{"TotalCash", std::int32_t{0}}, {"Vehicle1", std::int32_t{1}}}));
    EXPECT_EQ(store.getInt("Vehicle1"), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr("\"TotalCash\", \"Vehicle1\""));

    // Were the transaction still open, this write would be stuck inside it, and runSql below would
    // fail on the lock.
    EXPECT_TRUE(store.setInt("Save1", 1));
    runSql(file, "DROP TRIGGER refuse");
    const StoredSettings reopened = open();
    // A later write of another key doesn't carry the refused pair into the file with it.
    EXPECT_EQ(reopened.getInt("TotalCash"), 100);
    EXPECT_FALSE(reopened.hasKey("Vehicle1"));
    EXPECT_EQ(reopened.getInt("Save1"), 1);
}

// --- files that can't be used -------------------------------------------------------------

struct DamagedCase {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
    // Text that the report must contain, so that each case is turned down for its own reason and
    // not by some other check.
    const char* reason;
};

// Long keys and 400 rows make the database spill over several pages. The store closes on return,
// and SQLite then moves its log into the main file, where the raw edits look for the data.
void writeManyKeys(const std::filesystem::path& file) {
    StoredSettings store(file);
    for (int i = 0; i < 400; ++i) store.setInt("UnlockLevel" + std::to_string(i) + "-padding", i);
}

void overwritePages(const std::filesystem::path& file) {
    writeManyKeys(file);
    std::string bytes = tc_test::readFile(file);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Starts at 4096 to leave the first page, with the SQLite header, intact; the file still opens
    // and only the integrity check finds the damage. The assertion above makes sure pages beyond
    // it exist.
    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\xa5';
    tc_test::writeFile(file, bytes);
}

// One byte of a key changed in place: the file still holds together for SQLite.
void replaceBytes(const std::filesystem::path& file, const std::string& from,
                  const std::string& to) {
    std::string bytes = tc_test::readFile(file);
    // Only the first match is changed, and callers pass texts of equal length: a longer or shorter
    // one would shift everything behind it and break SQLite's page layout.
    const std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, from.size(), to);
    tc_test::writeFile(file, bytes);
}

// The digits 0 (0x30) and 8 (0x38) differ in one bit, and the new name still sorts after
// TotalCash. The key order SQLite checks is unbroken, so only the store's own checksum, which must
// cover the key, can tell.
void renameAKey(const std::filesystem::path& file) {
    {
        StoredSettings store(file);
        store.setInt("TotalCash", 500);
        store.setInt("UnlockLevel0", 1);
    }
    replaceBytes(file, "UnlockLevel0", "UnlockLevel8");
}

// SQLite stores an integer of this size as three big-endian bytes, so 0x123456 appears in the file
// as 12 34 56 and can be searched for. Changing the last byte to 57 turns 1193046 into 1193047, a
// valid number that only the checksum gives away.
void changeAValue(const std::filesystem::path& file) {
    {
        StoredSettings store(file);
        store.setInt("TotalCash", 0x123456);
    }
    replaceBytes(file, "\x12\x34\x56", "\x12\x34\x57");
}

const std::vector<DamagedCase>& damagedCases() {
    static const std::vector<DamagedCase> cases = {
        {"text file",
         [](auto& f) { tc_test::writeFile(f, std::string(200, 'x') + "not a database\n"); },
         "it is not an SQLite database"},
        {"header then garbage",
         [](auto& f) {
             // The length 16 keeps the nul that ends SQLite's file signature; with it the file
             // passes for a database at first glance and is turned down only when SQLite reads on.
             tc_test::writeFile(f, std::string("SQLite format 3\0", 16) + std::string(300, '\x7f'));
         },
         "not a database"},
        {"damaged pages", overwritePages, "fails SQLite's integrity check"},
        {"newer schema",
         [](auto& f) {
             writeManyKeys(f);
             runSql(f, "PRAGMA user_version = 3");
         },
         "newer version of the game"},
        {"someone else's database",
         [](auto& f) { runSql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
         "not one of this game's settings files"},
        {"a key renamed by one flipped byte", renameAKey, "\"UnlockLevel8\" fails its checksum"},
        {"a value changed by one flipped byte", changeAValue, "\"TotalCash\" fails its checksum"},
        {"settings table of another shape",
         [](auto& f) { runSql(f, "CREATE TABLE settings (key TEXT); PRAGMA user_version = 1"); },
         "settings table is not the one this game writes"},
    };
    return cases;
}

TEST_F(StoredSettingsTest, AnUnusableFileIsMovedAsideUntouchedAndAFreshStoreWorks) {
    for (const DamagedCase& c : damagedCases()) {
        SCOPED_TRACE(c.what);
        TempDir caseDir;
        const std::filesystem::path path = caseDir / "settings.db";
        c.spoil(path);
        const std::string original = tc_test::readFile(path);
        std::vector<std::string> heard;
        {
            StoredSettings store(path, [&](std::string_view m) { heard.emplace_back(m); });
            ASSERT_TRUE(store.damagedFileMovedTo().has_value());
            const std::filesystem::path aside = *store.damagedFileMovedTo();
            EXPECT_EQ(aside.parent_path(), path.parent_path());
            EXPECT_EQ(aside.filename().string().rfind("settings.db.damaged-", 0), 0u) << aside;
            EXPECT_EQ(tc_test::readFile(aside), original);
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_THAT(heard[0], HasSubstr(c.reason));
            EXPECT_THAT(heard[0], HasSubstr(path.string()));
            EXPECT_THAT(heard[0], HasSubstr(aside.string()));
            EXPECT_TRUE(store.entries().empty());
            EXPECT_TRUE(store.setInt("TotalCash", 42));
        }
        StoredSettings reopened(path, [&](std::string_view m) { heard.emplace_back(m); });
        EXPECT_EQ(reopened.getInt("TotalCash"), 42);
        EXPECT_FALSE(reopened.damagedFileMovedTo().has_value());
        EXPECT_EQ(heard.size(), 1u);
    }
}

TEST_F(StoredSettingsTest, TheLogFilesOfADamagedFileGoAsideWithIt) {
    tc_test::writeFile(file, std::string(512, 'x'));
    // SQLite finds a log by its name beside the database. Left behind, it would lie next to the
    // fresh store, and the damaged file would be parted from changes it may hold.
    tc_test::writeFile(file.string() + "-wal", "old log");
    tc_test::writeFile(file.string() + "-shm", "old index");
    const StoredSettings store = open();
    ASSERT_TRUE(store.damagedFileMovedTo().has_value());
    const std::string aside = store.damagedFileMovedTo()->string();
    EXPECT_EQ(tc_test::readFile(aside + "-wal"), "old log");
    // The -shm file is only an index SQLite rebuilds from the log; it goes along, but SQLite
    // may have rewritten it while looking at the log.
    EXPECT_TRUE(std::filesystem::exists(aside + "-shm"));
}

TEST_F(StoredSettingsTest, ASecondDamagedFileNeverReplacesTheFirstOneSetAside) {
    tc_test::writeFile(file, std::string(512, '1'));
    // The temporary store is closed at the end of this line, so the file can be overwritten below;
    // the path is copied out before that.
    const std::filesystem::path first = *open().damagedFileMovedTo();
    tc_test::writeFile(file, std::string(512, '2'));
    const std::filesystem::path second = *open().damagedFileMovedTo();
    EXPECT_NE(first, second);
    EXPECT_EQ(tc_test::readFile(first), std::string(512, '1'));
    EXPECT_EQ(tc_test::readFile(second), std::string(512, '2'));
}

// SQLite takes a file of zero bytes for a new, empty database, so there is nothing to set aside or
// report.
TEST_F(StoredSettingsTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
    tc_test::writeFile(file, "");
    StoredSettings store = open();
    EXPECT_FALSE(store.damagedFileMovedTo().has_value());
    EXPECT_TRUE(store.setInt("Save1", 1));
    EXPECT_TRUE(messages.empty());
}

// `--store notes.txt` must not rename the player's notes: a path the player typed is refused
// unless it holds a store of ours, which goes aside as above when it is damaged.
TEST_F(StoredSettingsTest, AFileThePlayerNamedIsRefusedUntouchedUnlessItIsAStoreOfOurs) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        bool refused;
    };
    const Case cases[] = {
        {"a text file", [](auto& f) { tc_test::writeFile(f, "shopping: milk, eggs\n"); }, true},
        {"someone else's database",
         [](auto& f) { runSql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); }, true},
        {"a damaged store of ours", renameAKey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir caseDir;
        const std::filesystem::path path = caseDir / "notes.txt";
        c.make(path);
        const std::string original = tc_test::readFile(path);
        try {
            // With Refuse, a file that isn't ours makes the constructor throw, so the two checks
            // after it are reached only when it opened. By default, as the damaged cases above
            // show, a text file would be moved aside.
            StoredSettings store(
                path, [](std::string_view) {}, engine::ForeignFile::Refuse);
            EXPECT_FALSE(c.refused);
            EXPECT_TRUE(store.damagedFileMovedTo().has_value());
        } catch (const StoredSettingsError& error) {
            EXPECT_TRUE(c.refused) << error.what();
            EXPECT_THAT(error.what(), HasSubstr(path.string() + " is not a settings file"));
            EXPECT_THAT(error.what(), HasSubstr("it is left as it is"));
            EXPECT_EQ(tc_test::readFile(path), original);
            // One entry in the directory means that the refusal left no log, copy or renamed file
            // beside the original.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(caseDir.path()),
                                    std::filesystem::directory_iterator()),
                      1);
        }
    }
}

// --- paths --------------------------------------------------------------------------------

TEST_F(StoredSettingsTest, APathThatCantHoldTheStoreIsAnErrorNamingIt) {
    tc_test::writeFile(dir / "plain-file", "I am not a directory");
    std::filesystem::create_directory(dir / "a-directory");
    // The error names what stands in the way: the store's parent directory when that can't be made
    // or isn't a directory, even if the obstacle lies higher up, and the store path itself when
    // that is a directory.
    const std::vector<std::pair<std::filesystem::path, std::filesystem::path>> cases = {
        // {store path, the path the message must name}
        {"/dev/null/truckcity/settings.db", "/dev/null/truckcity"},
        {dir / "plain-file" / "settings.db", dir / "plain-file"},
        {dir / "plain-file" / "deeper" / "settings.db", dir / "plain-file" / "deeper"},
        {dir / "a-directory", dir / "a-directory"},
    };
    for (const auto& [storePath, named] : cases) {
        try {
            StoredSettings store(storePath);
            ADD_FAILURE() << "opened " << storePath;
        } catch (const StoredSettingsError& error) {
            EXPECT_THAT(error.what(), HasSubstr(named.string())) << storePath;
            EXPECT_EQ(error.path(), named);
        }
    }
    EXPECT_EQ(tc_test::readFile(dir / "plain-file"), "I am not a directory");
}

TEST_F(StoredSettingsTest, AReadOnlyDirectoryOrFileIsAnErrorNamingIt) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories and files";
    namespace fs = std::filesystem;
    const fs::path lockedDir = dir / "locked";
    fs::create_directory(lockedDir);
    fs::permissions(lockedDir, fs::perms::owner_read | fs::perms::owner_exec);
    // The file must be written before it loses its write permission; this store is a temporary and
    // is closed by then.
    StoredSettings(file).setInt("TotalCash", 500);
    fs::permissions(file, fs::perms::owner_read);
    const std::pair<fs::path, fs::path> cases[] = {
        // {store path, the path the error must name}
        {lockedDir / "settings.db", lockedDir},
        {file, file},
    };
    for (const auto& [storePath, named] : cases) {
        try {
            StoredSettings store(storePath);
            ADD_FAILURE() << "opened " << storePath;
        } catch (const StoredSettingsError& error) {
            EXPECT_THAT(error.what(), HasSubstr(named.string() + " is not writable"));
            EXPECT_EQ(error.path(), named);
        }
    }
    // Write permission returns before the last open, which needs it; the value shows that the
    // failed open didn't replace or set aside the file.
    fs::permissions(lockedDir, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_EQ(open().getInt("TotalCash"), 500);
}

TEST(StoredSettingsPath, FollowsTheXdgDataHomeRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME is ignored in favour of .local/share under HOME, while an
    // absolute one wins and needs no HOME.
    const Case cases[] = {
        {"/data", "/home/driver", "/data/truckcity/settings.db"},
        {"", "/home/driver", "/home/driver/.local/share/truckcity/settings.db"},
        {"relative/data", "/home/driver", "/home/driver/.local/share/truckcity/settings.db"},
        {"/data", "", "/data/truckcity/settings.db"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredSettings::defaultPathFor(c.xdgDataHome, c.home), c.expected)
            << "XDG_DATA_HOME=" << c.xdgDataHome << " HOME=" << c.home;
    }
    // With neither to go by there is no fallback such as the working directory.
    EXPECT_THROW(StoredSettings::defaultPathFor("", ""), StoredSettingsError);
}

TEST(StoredSettingsPath, TheDefaultStoreCreatesItsDirectory) {
    TempDir dir;
    const std::filesystem::path dataHome = dir / "no" / "such" / "dir";
    // The environment belongs to the whole process, so the variable is set only for the call to
    // defaultPath.
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    const std::filesystem::path path = StoredSettings::defaultPath();
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(path, dataHome / "truckcity" / "settings.db");
    StoredSettings store(path);
    EXPECT_TRUE(store.setInt("Save1", 1));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

}  // namespace
