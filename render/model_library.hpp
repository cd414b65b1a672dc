#pragma once
// The models that shapes name, read once each from content/models/ and kept for the run. A
// name is the file's path under that folder, with or without its extension ("tyre" finds
// models/tyre.glb or models/tyre.gltf), as the scene loader finds it. A file that is missing
// or broken is said once, in one line (file and what is wrong), and gives no model: the shape
// is drawn as its own solid instead.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/model.hpp"

namespace render {

class ModelLibrary {
public:
    using Log = std::function<void(const std::string&)>;
    // `modelsDir` empty: no models (every name is said to be missing, once).
    ModelLibrary(std::filesystem::path modelsDir, Log log);

    // The model `name` names, or none (said once) when it can't be drawn.
    const Model* find(const std::string& name);
    std::size_t size() const { return models_.size(); }

private:
    std::filesystem::path fileFor(const std::string& name) const;

    std::filesystem::path dir_;
    Log log_;
    std::vector<std::unique_ptr<Model>> models_;
    std::unordered_map<std::string, const Model*> byName_;  // none: can't be drawn
};

}  // namespace render
