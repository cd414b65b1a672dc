#include "engine/io/asset_index.hpp"

namespace engine {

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
        f.names.insert(relative.generic_string());
        f.names.insert((relative.parent_path() / relative.stem()).generic_string());
    }
    return f;
}

std::optional<std::string> AssetIndex::check(const std::string& assetDir, const std::string& name) {
    const Folder& f = folder(assetDir);
    const std::string where = (std::filesystem::path("content") / assetDir).generic_string() + "/";
    if (!f.exists) return "names an asset in " + where + ", but there is no such folder";
    if (f.names.count(name)) return std::nullopt;
    return "no asset '" + name + "' in " + where + " (a file " + name + " or " + name + ".*)";
}

}  // namespace engine
