#pragma once
// A model read from a glTF 2.0 file under content/models/, flattened into one mesh: every
// node's triangles in the model's own frame (the engine's: x right, y up, z ahead), each
// vertex carrying its material's colour, so a model of many parts and colours is one draw.

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace render {

struct ModelVertex {
    std::array<float, 3> position;
    std::array<float, 3> normal;
    // The material's base colour (rgb), and 1 in alpha where the material is the object's
    // own paint: there the shape's colour tints it, so one model serves trucks of every colour.
    std::array<float, 4> material;
};

struct Model {
    std::string file;  // as the log names it: content/models/tyre.glb
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    glm::vec3 low{0}, high{0};           // the box the model fills
    std::size_t index = 0;               // its place in the library that read it
};

// A model file that can't be drawn: missing, not glTF, or holding nothing to draw.
class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a .glb or .gltf file (`shown` is the name its problems give). Materials whose name
// starts with "paint" take the object's colour; textures are not drawn (a material's base
// colour factor stands for it). Throws ModelError with what is wrong.
Model readModel(const std::filesystem::path& file, const std::string& shown);

}  // namespace render
