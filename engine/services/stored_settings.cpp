/*
 * Keeps all settings in a map in memory and mirrors each change to a file through SettingsFile.
 * Opening loads the file into the map, first setting aside a file that can't be used. Writes go
 * through one transaction, and what the file refuses is kept in unsaved_, where an empty value
 * means a deletion. That list is laid over the file's values on a reload and tried again by
 * saveUnsaved, so memory and unsaved_ must be changed together.
 */
#include "engine/services/stored_settings.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "engine/services/stored_settings_file.hpp"

namespace engine {
namespace {

void printToStderr(std::string_view message) {
    std::cerr << "truckcity: " << message << '\n';
}

// HOME can be unset under a service manager; the password database still knows.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, so found has to be checked as well.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        // pw_dir points into buffer; the conversion to std::string copies it before the buffer is
        // freed.
        return found->pw_dir;
    }
    return {};
}

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

StoredSettingsError::StoredSettingsError(std::filesystem::path path, const std::string& message)
    : std::runtime_error(message), path_(std::move(path)) {}

StoredSettings::StoredSettings(std::filesystem::path file, MessageSink messages,
                               ForeignFile foreign)
    : path_(std::move(file)), messages_(std::move(messages)) {
    // The fallback sink must be in place before open(), which may already have something to
    // report.
    if (!messages_) messages_ = printToStderr;
    open(foreign);
}

// The move operations and the destructor are defined here because the header only declares
// SettingsFile, and unique_ptr needs the complete type to delete it.
StoredSettings::StoredSettings(StoredSettings&&) noexcept = default;
StoredSettings& StoredSettings::operator=(StoredSettings&&) noexcept = default;
StoredSettings::~StoredSettings() = default;

std::filesystem::path StoredSettings::defaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    return defaultPathFor(dataHome != nullptr ? dataHome : "", homeDirectory());
}

std::filesystem::path StoredSettings::defaultPathFor(std::string_view xdgDataHome,
                                                     std::string_view home) {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    std::filesystem::path dataHome(xdgDataHome);
    // An empty path isn't absolute, so an unset variable takes this branch too. With "data" and
    // "/home/ann" the result is /home/ann/.local/share/truckcity/settings.db; with "/data" the
    // home directory isn't needed at all.
    if (!dataHome.is_absolute()) {
        if (home.empty()) {
            throw StoredSettingsError({},
                                      "can't find where to keep the settings: neither "
                                      "XDG_DATA_HOME nor HOME names a directory");
        }
        dataHome = std::filesystem::path(home) / ".local" / "share";
    }
    return dataHome / "truckcity" / "settings.db";
}

void StoredSettings::open(ForeignFile foreign) {
    stored_detail::ensureDirectory(path_.parent_path());
    stored_detail::checkWritable(path_);
    try {
        openFile();
    } catch (const stored_detail::UnusableFile& unusable) {
        // Lets go of the file before it is moved. openFile also constructs a SettingsFile only
        // while file_ is null, so the second call below depends on this.
        file_.reset();
        // Refuse protects only files that aren't ours; a damaged store of this game is set aside
        // in either mode.
        if (foreign == ForeignFile::Refuse && !unusable.ours()) {
            throw StoredSettingsError(
                path_, path_.string() + " is not a settings file of this game: " + unusable.what() +
                           "; it is left as it is");
        }
        setAsideDamagedFile(unusable.what());
        // One retry only: if the fresh file fails as well, the fault lies with the place, and
        // moving files aside again would not help.
        try {
            openFile();
        } catch (const stored_detail::UnusableFile& again) {
            throw StoredSettingsError(path_, "a fresh settings file at " + path_.string() +
                                                 " can't be used either: " + again.what());
        }
    }
    if (!file_->usesWriteAheadLog()) {
        report("the file system of " + path_.string() +
               " can't hold SQLite's write-ahead log; settings are saved the slower way");
    }
}

void StoredSettings::openFile() {
    // Two games starting together on one store may find it busy for a moment.
    constexpr int kAttempts = 40;
    for (int attempt = 1; !file_; ++attempt) {
        try {
            file_ = std::make_unique<stored_detail::SettingsFile>(path_);
        } catch (const stored_detail::FileBusy&) {
            // The last attempt passes the exception on. With 39 pauses of 50 ms between 40
            // attempts, the waiting adds up to about two seconds.
            if (attempt == kAttempts) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    for (StoredEntry& entry : file_->takeEntriesFoundAtOpening())
        values_.insert_or_assign(std::move(entry.key), entry.value);
}

void StoredSettings::setAsideDamagedFile(const std::string& reason) {
    movedAside_ = stored_detail::moveAside(path_);
    report("the settings file " + path_.string() + " can't be used: " + reason +
           ". It was moved to " + movedAside_->string() +
           " and the game starts with fresh settings.");
}

// The values as the file holds them now, except the ones this run could not save yet.
void StoredSettings::reloadFromFile() {
    // Built apart from values_, so if reading throws, the values in memory stay as they were and
    // write() can still work from them.
    decltype(values_) fresh;
    for (StoredEntry& entry : file_->readAll())
        fresh.insert_or_assign(std::move(entry.key), entry.value);
    // Pending changes are newer than the file: a pending value replaces the one just read, and a
    // pending deletion keeps the key from coming back.
    for (const auto& [key, value] : unsaved_) {
        if (value)
            fresh.insert_or_assign(key, *value);
        else
            fresh.erase(key);
    }
    values_ = std::move(fresh);
}

std::optional<StoredValue> StoredSettings::find(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::vector<StoredEntry> StoredSettings::entries() const {
    std::vector<StoredEntry> all;
    all.reserve(values_.size());
    for (const auto& [key, value] : values_) all.push_back({key, value});
    // The map is unordered, so the sort is what gives callers a stable order.
    std::sort(all.begin(), all.end(),
              [](const StoredEntry& a, const StoredEntry& b) { return a.key < b.key; });
    return all;
}

bool StoredSettings::setInt(std::string_view key, std::int32_t value) {
    return setTogether({{std::string(key), value}});
}

bool StoredSettings::setFloat(std::string_view key, float value) {
    return setTogether({{std::string(key), value}});
}

void StoredSettings::remember(std::string_view key, const StoredValue& value) {
    if (const auto found = values_.find(key); found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

void StoredSettings::forget(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
}

bool StoredSettings::setTogether(const std::vector<StoredEntry>& entries) {
    return write(entries, {});
}

bool StoredSettings::update(const Change& change) {
    return write({}, change);
}

// Writes `entries`, or what `change` makes of the values the file holds now, in one
// transaction. When the file refuses, the new values still hold in memory (made from the
// values in memory, if the file could not even be read) and wait for saveUnsaved.
bool StoredSettings::write(const std::vector<StoredEntry>& entries, const Change& change) {
    std::vector<StoredEntry> written = entries;
    // Tells the failure path whether written already holds the final entries. Plain entries are
    // ready from the start; those from a change only once it has run.
    bool made = !change;
    try {
        file_->inTransaction([&] {
            if (change) {
                // The reload happens inside the transaction so that the change works from current
                // values. If memory says 100 but another game has stored 150, a reward of 50 makes
                // 200, not 150.
                reloadFromFile();
                written = change(*this);
                made = true;
            }
            for (const StoredEntry& entry : written) file_->put(entry.key, entry.value);
        });
        // Memory follows only after the transaction has returned. If a key appears twice, the
        // later entry wins here, as the entries are applied in order.
        for (const StoredEntry& entry : written) {
            remember(entry.key, entry.value);
            // An older refused value for this key must go, or saveUnsaved would later write it
            // over the newer one.
            if (const auto found = unsaved_.find(entry.key); found != unsaved_.end())
                unsaved_.erase(found);
        }
        return true;
    } catch (const std::exception& failure) {
        // The transaction failed before the change gave its entries, so it runs on the values in
        // memory. If it had already run, its result is kept.
        if (!made) written = change(*this);
        std::string keys;
        for (const StoredEntry& entry : written) {
            remember(entry.key, entry.value);
            unsaved_.insert_or_assign(entry.key, entry.value);
            if (!keys.empty()) keys += ", ";
            keys += quoted(std::string_view(entry.key));
        }
        report("couldn't save " + keys + " to " + path_.string() + ": " + failure.what() +
               "; the game tries again when it quits");
        return false;
    }
}

bool StoredSettings::deleteKey(std::string_view key) {
    if (!values_.contains(key)) return true;
    // Memory forgets the key before the file is asked, so the deletion holds for this run even if
    // the file refuses it.
    forget(key);
    try {
        file_->inTransaction([&] { file_->remove(key); });
        if (const auto found = unsaved_.find(key); found != unsaved_.end()) unsaved_.erase(found);
        return true;
    } catch (const std::exception& failure) {
        // Replaces a value still waiting for this key, so the later retry deletes it instead of
        // saving it.
        unsaved_.insert_or_assign(std::string(key), std::nullopt);
        report("couldn't delete " + quoted(key) + " from " + path_.string() + ": " +
               failure.what());
        return false;
    }
}

bool StoredSettings::reset() {
    // The deletions are noted key by key before the map is cleared, since the keys would be
    // unknown afterwards. If the file refuses, saveUnsaved can still remove each of them.
    for (const auto& [key, value] : values_) unsaved_.insert_or_assign(key, std::nullopt);
    values_.clear();
    try {
        file_->inTransaction([&] { file_->removeAll(); });
        unsaved_.clear();
        return true;
    } catch (const std::exception& failure) {
        report("couldn't delete the settings in " + path_.string() + ": " + failure.what());
        return false;
    }
}

bool StoredSettings::saveUnsaved() {
    if (unsaved_.empty()) return true;
    try {
        // All pending changes share one transaction, and the list is cleared only after it
        // succeeds. On failure the list stays, so hasUnsaved() still answers true.
        file_->inTransaction([&] {
            for (const auto& [key, value] : unsaved_) {
                if (value)
                    file_->put(key, *value);
                else
                    file_->remove(key);
            }
        });
        unsaved_.clear();
        return true;
    } catch (const std::exception& failure) {
        std::string keys;
        for (const auto& [key, value] : unsaved_)
            keys += (keys.empty() ? "" : ", ") + quoted(std::string_view(key));
        report("couldn't save " + keys + " to " + path_.string() +
               " before quitting: " + failure.what() + "; those changes are lost");
        return false;
    }
}

void StoredSettings::report(const std::string& message) const {
    messages_(message);
}

}  // namespace engine
