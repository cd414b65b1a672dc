#pragma once
// The game's scenes as content/ holds them: content/scenes.json lists the scenes in play order
// (the first is the one the game opens with), and content/scenes/<Name>.json holds each. Files
// in content/scenes/ that the list leaves out (a proving ground, a test track) are scenes too,
// registered after the listed ones.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/io/scene_problem.hpp"

namespace engine {

struct ContentScene {
    std::string name;
    std::filesystem::path file;
    bool inPlayOrder = false;
};

// The content folder: `given` when not empty, else $TRUCKCITY_CONTENT, else share/truckcity/
// beside the program's own bin/ (installed, or a build tree), else the nearest content/ with a
// scenes.json at or above the working directory.
// Throws engine::Error when none of them is there.
std::filesystem::path findContentDir(const std::filesystem::path& given = {});

// The play order first, then the other scene files by name. Problems with the list itself
// (a listed scene without a file, a name twice) are added to `problems`.
std::vector<ContentScene> listContentScenes(const std::filesystem::path& contentDir,
                                            std::vector<SceneProblem>& problems);

// Registers every content scene with a builder that loads and checks its file each time the
// scene is loaded, and throws SceneLoadError with every problem if it is broken. Throws
// SceneLoadError at once if the play-order list is broken.
void registerContentScenes(SceneManager& scenes, const std::filesystem::path& contentDir);

}  // namespace engine
