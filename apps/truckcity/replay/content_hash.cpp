/*
 * Folds the relative path and then the bytes of each regular file under a folder, README.md aside,
 * into one running 64-bit value, returned as hex. Renaming a file therefore changes the result
 * just as editing it does.
 */
#include "apps/truckcity/replay/content_hash.hpp"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace app {

namespace {
constexpr std::uint64_t kPrime = 1099511628211ull;

std::uint64_t mixed(std::uint64_t h, const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * kPrime;
    return (h ^ 0xff) * kPrime;  // a separator, so that "ab"+"c" is not "a"+"bc"
}
}  // namespace

std::string contentHash(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir))
        // The notes are for designers and are not installed with the game.
        if (entry.is_regular_file() && entry.path().filename() != "README.md")
            files.push_back(entry.path());
    // The directory iterator promises no order, and the hash depends on it.
    std::sort(files.begin(), files.end());
    std::uint64_t h = 14695981039346656037ull;
    for (const auto& file : files) {
        // Relative and with forward slashes, so that neither the folder's place nor the platform's
        // separator counts.
        h = mixed(h, std::filesystem::relative(file, contentDir).generic_string());
        std::ifstream in(file, std::ios::binary);
        h = mixed(h, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, h);
    return text;
}

}  // namespace app
