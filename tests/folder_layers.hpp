#pragma once
// The folders of one layer of the tree (engine/, game/) stand in an order: a file includes
// headers of its own folder and of folders before it, never of one after it. The build's
// libraries hold the layers apart; this holds the folders inside one library.

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace folderlayers {

// Every include of `root/<folder>/...` that names a folder later in `order`, as
// "game/level/x.cpp includes game/machines/y.hpp".
inline std::vector<std::string> upwardIncludes(const std::string& root,
                                               const std::vector<std::string>& order) {
    const std::filesystem::path base = std::filesystem::path(TC_SOURCE_DIR) / root;
    const std::regex include("#include \"" + root + "/([a-z_]+)/([^\"]+)\"");
    auto rank = [&](const std::string& folder) {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == folder) return static_cast<int>(i);
        return -1;
    };
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".hpp") continue;
        const std::string folder = entry.path().parent_path().filename().string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            if (rank(m[1]) > rank(folder) || rank(folder) < 0 || rank(m[1]) < 0) {
                std::string finding = root;
                finding.append("/").append(folder).append("/");
                finding.append(entry.path().filename().string()).append(" includes ");
                finding.append(root).append("/").append(m[1].str()).append("/").append(m[2].str());
                found.push_back(std::move(finding));
            }
        }
    }
    return found;
}

}  // namespace folderlayers
