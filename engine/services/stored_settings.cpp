#include "engine/services/stored_settings.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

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
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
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

StoredSettings::StoredSettings(std::filesystem::path file, MessageSink messages)
    : path_(std::move(file)), messages_(std::move(messages)) {
    if (!messages_) messages_ = printToStderr;
    open();
}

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

void StoredSettings::open() {
    stored_detail::ensureDirectory(path_.parent_path());
    stored_detail::checkWritable(path_);
    try {
        file_ = std::make_unique<stored_detail::SettingsFile>(path_);
    } catch (const stored_detail::UnusableFile& unusable) {
        setAsideDamagedFile(unusable.what());
        try {
            file_ = std::make_unique<stored_detail::SettingsFile>(path_);
        } catch (const stored_detail::UnusableFile& again) {
            throw StoredSettingsError(path_, "a fresh settings file at " + path_.string() +
                                                 " can't be used either: " + again.what());
        }
    }
    if (!file_->usesWriteAheadLog()) {
        report("the file system of " + path_.string() +
               " can't hold SQLite's write-ahead log; settings are saved the slower way");
    }
    load();
}

void StoredSettings::setAsideDamagedFile(const std::string& reason) {
    movedAside_ = stored_detail::moveAside(path_);
    report("the settings file " + path_.string() + " can't be used: " + reason +
           ". It was moved to " + movedAside_->string() +
           " and the game starts with fresh settings.");
}

void StoredSettings::load() {
    std::vector<std::string> problems;
    for (StoredEntry& entry : file_->readAll(problems)) {
        values_.insert_or_assign(std::move(entry.key), entry.value);
    }
    for (const std::string& problem : problems) report(problem);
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
    std::sort(all.begin(), all.end(),
              [](const StoredEntry& a, const StoredEntry& b) { return a.key < b.key; });
    return all;
}

bool StoredSettings::setInt(std::string_view key, std::int32_t value) {
    return save(key, value);
}

bool StoredSettings::setFloat(std::string_view key, float value) {
    return save(key, value);
}

void StoredSettings::remember(std::string_view key, const StoredValue& value) {
    if (const auto found = values_.find(key); found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

bool StoredSettings::setTogether(const std::vector<StoredEntry>& entries) {
    for (const StoredEntry& entry : entries) remember(entry.key, entry.value);
    try {
        file_->putAll(entries);
        written();
        return true;
    } catch (const std::exception& failure) {
        std::string keys;
        for (const StoredEntry& entry : entries) {
            if (!keys.empty()) keys += ", ";
            keys += quoted(std::string_view(entry.key));
        }
        report("couldn't save " + keys + " to " + path_.string() + ": " + failure.what() +
               "; the new values hold until the game quits");
        return false;
    }
}

bool StoredSettings::save(std::string_view key, const StoredValue& value) {
    remember(key, value);
    try {
        file_->put(key, value);
        written();
        return true;
    } catch (const std::exception& failure) {
        report("couldn't save " + quoted(key) + " to " + path_.string() + ": " + failure.what() +
               "; the new value holds until the game quits");
        return false;
    }
}

bool StoredSettings::deleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return true;
    values_.erase(found);
    try {
        file_->remove(key);
        written();
        return true;
    } catch (const std::exception& failure) {
        report("couldn't delete " + quoted(key) + " from " + path_.string() + ": " +
               failure.what());
        return false;
    }
}

bool StoredSettings::reset() {
    values_.clear();
    try {
        file_->removeAll();
        written();
        return true;
    } catch (const std::exception& failure) {
        report("couldn't delete the settings in " + path_.string() + ": " + failure.what());
        return false;
    }
}

void StoredSettings::written() const {
    if (afterWrite_) afterWrite_();
}

void StoredSettings::report(const std::string& message) const {
    messages_(message);
}

}  // namespace engine
