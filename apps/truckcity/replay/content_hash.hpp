#pragma once
// One number for the game's content: every file under the content folder, by its path and its
// bytes (its READMEs aside). A replay carries it, because the same inputs on other scenes are
// another run.

#include <filesystem>
#include <string>

namespace app {

// Sixteen hex digits.
std::string contentHash(const std::filesystem::path& contentDir);

}  // namespace app
