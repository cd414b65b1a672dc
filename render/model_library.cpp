/*
 * Turns the names shapes give into loaded models. find answers from byName_ first; otherwise it
 * checks the name, resolves it to a file, reads that and remembers the outcome, a ModelError as a
 * null pointer, so neither the read nor the log line is repeated for that name. models_ owns the
 * models; the map only points at them.
 */
#include "render/model_library.hpp"

namespace render {

namespace {

// A scene names a model by its path under content/models/; a name that climbs out of it or
// starts from the root names nothing there.
bool underTheFolder(const std::string& name) {
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute() || path.has_root_name()) return false;
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

}  // namespace

ModelLibrary::ModelLibrary(std::filesystem::path modelsDir, Log log)
    : dir_(std::move(modelsDir)), log_(std::move(log)) {}

std::filesystem::path ModelLibrary::fileFor(const std::string& name) const {
    std::error_code ec;
    std::filesystem::path named = dir_ / name;
    if (named.has_extension() && std::filesystem::is_regular_file(named, ec)) return named;
    for (const char* extension : {".glb", ".gltf"}) {
        // Appended, not replaced, so a name with a dot keeps it: "truck.v2" is tried as
        // "truck.v2.glb".
        std::filesystem::path file = named;
        file += extension;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    // Nothing matched: find tests the path again and reports it.
    return named;
}

const Model* ModelLibrary::find(const std::string& name) {
    if (const auto known = byName_.find(name); known != byName_.end()) return known->second;
    const Model* found = nullptr;
    try {
        if (!underTheFolder(name))
            throw ModelError("content/models/" + name + ": not a name under content/models/");
        if (dir_.empty())
            throw ModelError("content/models/" + name + ": there is no models folder");
        const std::filesystem::path file = fileFor(name);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            throw ModelError("content/models/" + name + ": there is no such model (" + name +
                             ".glb or " + name + ".gltf)");
        const std::string shown =
            "content/models/" + file.lexically_relative(dir_).generic_string();
        // Held by unique_ptr so a model's address stays put as the vector grows; byName_ and
        // callers keep raw pointers.
        models_.push_back(std::make_unique<Model>(readModel(file, shown)));
        // The renderer uses this as the model's slot among its GPU meshes.
        models_.back()->index = models_.size() - 1;
        found = models_.back().get();
    } catch (const ModelError& e) {
        if (log_) log_(std::string(e.what()) + " (drawing the shape's own solid instead)");
    }
    byName_.emplace(name, found);
    return found;
}

}  // namespace render
