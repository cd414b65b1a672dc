#pragma once
// Scene files to scenes. The loader reads a file, checks every object, component and field
// against the component registry and builds the scene without running it: the scene manager
// activates it. A file with any problem gives no scene but the whole list of its problems.
// The format is described in engine/io/README.md.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/io/json_tree.hpp"
#include "engine/io/scene_problem.hpp"

namespace engine {

struct SceneLoadOptions {
    // Where the assets that fields name are looked for (content/<assetDir>/...). Empty: asset
    // names are taken on trust.
    std::filesystem::path contentDir;
    // A scene that expands past this many objects (templates inside templates) is refused.
    std::size_t maxObjects = 200'000;
    // Checking, not playing: an asset that has a stand-in must be there too.
    bool validating = false;
};

struct SceneLoadResult {
    std::unique_ptr<Scene> scene;  // null when there are problems
    std::vector<SceneProblem> problems;
};

// `text` is the file's content; `file` names it in problems.
SceneLoadResult loadScene(Engine& engine, std::string_view text, const std::string& sceneName,
                          const std::string& file, const SceneLoadOptions& options = {});

// The scene is named after the file's stem (content/scenes/GARAGE.json is "GARAGE").
SceneLoadResult loadSceneFile(Engine& engine, const std::filesystem::path& file,
                              const SceneLoadOptions& options = {});

// As loadSceneFile, for the game: throws SceneLoadError listing every problem.
std::unique_ptr<Scene> loadSceneFileOrThrow(Engine& engine, const std::filesystem::path& file,
                                            const std::string& sceneName,
                                            const SceneLoadOptions& options = {});

// The text a scene file held when it was last read, parsed. The game loads the gameplay scene
// again for every level: an unchanged file is read but not parsed again.
struct ParsedSceneFile {
    bool read = false;
    std::string text;
    JsonDocument doc;
};

// As above, parsing the file only when its text differs from `lastRead`, which then holds it.
std::unique_ptr<Scene> loadSceneFileOrThrow(Engine& engine, const std::filesystem::path& file,
                                            const std::string& sceneName,
                                            const SceneLoadOptions& options,
                                            ParsedSceneFile& lastRead);

// Loads a file into a scratch engine and throws the scene away: every problem, nothing run.
std::vector<SceneProblem> validateSceneFile(const std::filesystem::path& file,
                                            const SceneLoadOptions& options = {});

}  // namespace engine
