/*
 * Picks the file a new replay goes into and thins out the folder first. nextReplayFile makes the
 * folder, lists its replays by name, removes enough from the front of that list, then builds a
 * name from the local time. It only returns a path: nothing is created under it here.
 */
#include "apps/truckcity/replay/replay_folder.hpp"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "engine/services/stored_settings.hpp"

namespace app {

namespace {

std::vector<std::filesystem::path> replaysIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".replay")
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());  // the names are times: oldest first
    return found;
}

std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "run-%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

std::filesystem::path replayFolder() {
    return engine::StoredSettings::defaultPath().parent_path() / "replays";
}

std::filesystem::path nextReplayFile(const std::filesystem::path& folder, int keep) {
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> old = replaysIn(folder);
    // Leaves room for the file to come: with ten replays and keep at 10, only i = 0 passes (0 + 10
    // <= 10), so nine stay.
    for (std::size_t i = 0; i + static_cast<std::size_t>(keep) <= old.size(); ++i)
        std::filesystem::remove(old[i]);
    const std::string name = stamp();
    std::filesystem::path file = folder / (name + ".replay");
    // Two runs begun within the same second get the same stamp, so the later one tries -2, -3 and
    // so on until a name is free.
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / (name + "-" + std::to_string(n) + ".replay");
    return file;
}

}  // namespace app
