#include "engine/io/asset_index.hpp"

#include <cstdint>
#include <mutex>

#include "engine/io/clip_check.hpp"

namespace engine {

namespace {

// What a clip file was found to be, kept for the whole run: every scene load names the same
// clips, and reading a song through to check it costs a load more than building its city. A
// file written since (another size or time) is checked again.
struct KnownClip {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::optional<std::string> problem;
};

std::optional<std::string> rememberedClipProblem(const std::filesystem::path& file) {
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    const auto written = std::filesystem::last_write_time(file, timeError);
    if (sizeError || timeError) return clipFileProblem(file);  // it says what is wrong
    static std::mutex guard;
    static std::unordered_map<std::string, KnownClip> known;
    const std::lock_guard lock(guard);
    KnownClip& clip = known[file.string()];
    if (clip.size != size || clip.written != written || clip.size == 0)
        clip = {size, written, clipFileProblem(file)};
    return clip.problem;
}

}  // namespace

const AssetIndex::Folder& AssetIndex::folder(const std::string& assetDir) {
    auto [it, added] = folders_.try_emplace(assetDir);
    Folder& f = it->second;
    if (!added) return f;
    const std::filesystem::path root = contentDir_ / assetDir;
    std::error_code ec;
    f.exists = std::filesystem::is_directory(root, ec);
    if (!f.exists) return f;
    for (auto entry = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && entry != std::filesystem::recursive_directory_iterator(); entry.increment(ec)) {
        if (!entry->is_regular_file(ec)) continue;
        const std::filesystem::path relative = entry->path().lexically_relative(root);
        f.names.emplace(relative.generic_string(), entry->path());
        f.names.emplace((relative.parent_path() / relative.stem()).generic_string(), entry->path());
    }
    return f;
}

std::optional<std::string> AssetIndex::check(const std::string& assetDir, const std::string& name) {
    const Folder& f = folder(assetDir);
    // Spelled out only for a message: a city names thousands of assets that are there.
    auto where = [&] {
        return (std::filesystem::path("content") / assetDir).generic_string() + "/";
    };
    if (!f.exists) return "names an asset in " + where() + ", but there is no such folder";
    if (const auto found = f.names.find(name); found != f.names.end()) {
        if (assetDir != "audio") return std::nullopt;
        if (auto wrong = clipProblem(found->second))
            return "the clip " + where() + found->second.filename().string() +
                   " can't be played: " + *wrong;
        return std::nullopt;
    }
    return "no asset '" + name + "' in " + where() + " (a file " + name + " or " + name + ".*)";
}

std::optional<std::string> AssetIndex::clipProblem(const std::filesystem::path& file) {
    auto [verdict, added] = clipVerdicts_.try_emplace(file.string());
    if (added) verdict->second = rememberedClipProblem(file);
    return verdict->second;
}

}  // namespace engine
