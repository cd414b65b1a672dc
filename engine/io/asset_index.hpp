#pragma once
// The assets under content/ that fields may name. A field registered with
// FieldFlags{.assetDir = "audio"} names a file under content/audio/: by its path relative to
// that folder, with or without its extension ("Horn" finds audio/Horn.ogg, "ui/Click" finds
// audio/ui/Click.wav). Each folder is listed once per load; a clip in audio/ must decode
// (clip_check.hpp), and what each clip file was found to be is kept for the run until the file
// is written again.

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class AssetIndex {
public:
    explicit AssetIndex(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    // Nothing when `name` is there, else what is wrong, for a problem's message.
    std::optional<std::string> check(const std::string& assetDir, const std::string& name);

private:
    struct Folder {
        bool exists = false;
        // Relative paths, with and without extension, to the file each names.
        std::unordered_map<std::string, std::filesystem::path> names;
    };
    // Clips must decode; said once for each file, however many objects name it.
    std::optional<std::string> clipProblem(const std::filesystem::path& file);
    const Folder& folder(const std::string& assetDir);

    std::filesystem::path contentDir_;
    std::unordered_map<std::string, Folder> folders_;
    std::unordered_map<std::string, std::optional<std::string>> clipVerdicts_;
};

}  // namespace engine
