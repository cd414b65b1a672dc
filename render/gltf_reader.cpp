// Reading glTF 2.0 with tinygltf (header-only: its code is compiled here, once). glTF's frame
// is right-handed with the model's front toward +z and its right toward -x; the engine's is
// left-handed with its right toward +x, so x is mirrored and every triangle turned over.

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/model.hpp"

namespace render {

namespace {

constexpr int kMostNodeDepth = 64;  // a broken file's nodes may name each other in a ring
// Counted over the whole flattened model, not per mesh; it also keeps every index well inside 32
// bits.
constexpr std::size_t kMostVertices = 1'000'000;

// Images are not drawn, so they are not decoded either.
bool skipImage(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*,
               int, void*) {
    // True tells tinygltf the image was handled; false would make the whole file fail to load.
    return true;
}

// A full matrix wins over separate parts. Both sides store columns first, so its sixteen numbers
// copy straight across.
glm::mat4 localMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::dmat4 m;
        std::copy(node.matrix.begin(), node.matrix.end(), glm::value_ptr(m));
        return glm::mat4(m);
    }
    // Each step multiplies on the right, so a point is scaled first, then rotated, then moved:
    // with scale 2 and translation 5 along x, x = 1 becomes 7. Parts the node leaves out change
    // nothing.
    glm::mat4 m(1);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(glm::make_vec3(node.translation.data())));
    if (node.rotation.size() == 4) {
        const auto& r = node.rotation;
        // glTF stores a quaternion as x, y, z, w, while glm's constructor takes w first.
        m *= glm::mat4_cast(glm::quat(static_cast<float>(r[3]), static_cast<float>(r[0]),
                                      static_cast<float>(r[1]), static_cast<float>(r[2])));
    }
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(glm::make_vec3(node.scale.data())));
    return m;
}

// Walks the node tree depth first and appends every triangle it meets to the output model, already
// moved into the model's own space. A mesh named by two nodes is therefore written twice. It holds
// only references, so the glTF data and the output must outlive it. Any bad reference throws
// ModelError, to which readModel adds the file's name.
class Flattener {
public:
    Flattener(const tinygltf::Model& gltf, Model& out) : gltf_(gltf), out_(out) {}

    void node(int index, const glm::mat4& parent, int depth) {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf_.nodes.size())
            throw ModelError("a node names node " + std::to_string(index) + ", which is not there");
        // Roots start at depth 0, so 64 still passes and 65 throws, which also ends a walk round a
        // ring.
        if (depth > kMostNodeDepth) throw ModelError("its nodes nest deeper than 64 (a ring?)");
        const tinygltf::Node& n = gltf_.nodes[static_cast<std::size_t>(index)];
        // The parent stands on the left so that the node's own transform applies first.
        const glm::mat4 world = parent * localMatrix(n);
        if (n.mesh >= 0) mesh(static_cast<std::size_t>(n.mesh), world);
        for (int child : n.children) node(child, world, depth + 1);
    }

private:
    void mesh(std::size_t index, const glm::mat4& world) {
        if (index >= gltf_.meshes.size()) throw ModelError("a node names a mesh that is not there");
        // A mode of -1 means unset, which glTF takes as triangles. Points, lines, strips and fans
        // are passed over without an error.
        for (const tinygltf::Primitive& p : gltf_.meshes[index].primitives)
            if (p.mode == TINYGLTF_MODE_TRIANGLES || p.mode == -1) primitive(p, world);
    }

    // The bytes of element `i` of an accessor, checked against its buffer's end.
    const unsigned char* element(const tinygltf::Accessor& a, std::size_t i, std::size_t bytes) {
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= gltf_.bufferViews.size())
            throw ModelError("an accessor has no buffer view");
        const tinygltf::BufferView& view =
            gltf_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= gltf_.buffers.size())
            throw ModelError("a buffer view has no buffer");
        const std::vector<unsigned char>& data =
            gltf_.buffers[static_cast<std::size_t>(view.buffer)].data;
        // A stride of 0 means tightly packed elements, so each one starts where the last ended.
        const std::size_t stride = view.byteStride ? view.byteStride : bytes;
        const std::size_t at = view.byteOffset + a.byteOffset + i * stride;
        // Both ends are checked, the buffer's and the view's. With a view at 100, an accessor
        // offset of 12 and a stride of 32, element 2 starts at 100 + 12 + 64 = 176; its 12 bytes
        // need a buffer of at least 188 and a view of at least 88.
        if (at + bytes > data.size() || a.byteOffset + i * stride + bytes > view.byteLength)
            throw ModelError("an accessor reads past the end of its buffer");
        return data.data() + at;
    }

    // Checks the index and the shape (scalar or vec3) only; the component type is left to vec3At
    // and indexAt.
    const tinygltf::Accessor& accessor(int index, int type, const char* what) {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf_.accessors.size())
            throw ModelError(std::string("a primitive's ") + what + " accessor is not there");
        const tinygltf::Accessor& a = gltf_.accessors[static_cast<std::size_t>(index)];
        if (a.type != type)
            throw ModelError(std::string("a primitive's ") + what + " is of the wrong type");
        return a;
    }

    glm::vec3 vec3At(const tinygltf::Accessor& a, std::size_t i) {
        if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
            throw ModelError("positions and normals must be floats");
        std::array<float, 3> v{};
        // Copied rather than cast, since the bytes need not be aligned for a float.
        std::memcpy(v.data(), element(a, i, sizeof v), sizeof v);
        return {v[0], v[1], v[2]};
    }

    // Widens any of the three unsigned index sizes to 32 bits.
    std::uint32_t indexAt(const tinygltf::Accessor& a, std::size_t i) {
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *element(a, i, 1);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v = 0;
                std::memcpy(&v, element(a, i, sizeof v), sizeof v);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v = 0;
                std::memcpy(&v, element(a, i, sizeof v), sizeof v);
                return v;
            }
            default:
                throw ModelError("indices must be unsigned whole numbers");
        }
    }

    // The first three numbers are the colour and the fourth is the paint flag. A primitive without
    // a valid material is plain white with paint 0; the base colour's alpha is dropped.
    std::array<float, 4> material(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf_.materials.size())
            return {1, 1, 1, 0};
        const tinygltf::Material& m = gltf_.materials[static_cast<std::size_t>(index)];
        const auto& c = m.pbrMetallicRoughness.baseColorFactor;
        // Searching backwards from position 0 matches only at the start: "paint_body" counts,
        // "repaint" does not.
        const float paint = m.name.rfind("paint", 0) == 0 ? 1.0f : 0.0f;
        if (c.size() < 3) return {1, 1, 1, paint};
        return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                paint};
    }

    void primitive(const tinygltf::Primitive& p, const glm::mat4& world) {
        const auto position = p.attributes.find("POSITION");
        if (position == p.attributes.end()) throw ModelError("a primitive has no positions");
        const tinygltf::Accessor& positions =
            accessor(position->second, TINYGLTF_TYPE_VEC3, "POSITION");
        const auto normal = p.attributes.find("NORMAL");
        const tinygltf::Accessor* normals =
            normal == p.attributes.end() ? nullptr
                                         : &accessor(normal->second, TINYGLTF_TYPE_VEC3, "NORMAL");
        // Spare normals are harmless, but the loop below reads one for every position.
        if (normals && normals->count < positions.count)
            throw ModelError("a primitive has fewer normals than positions");
        // Checked before anything is appended, so the limit holds for the total.
        if (out_.vertices.size() + positions.count > kMostVertices)
            throw ModelError("it holds more than a million vertices");
        // The file numbers vertices from 0 in each primitive; adding base turns that into a place
        // in the shared list.
        const auto base = static_cast<std::uint32_t>(out_.vertices.size());
        // The inverse transpose keeps normals square to their surface under uneven scaling: with x
        // scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the
        // stretched edge (2, -1, 0).
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(world)));
        const std::array<float, 4> colour = material(p.material);
        for (std::size_t i = 0; i < positions.count; ++i) {
            const glm::vec3 at = glm::vec3(world * glm::vec4(vec3At(positions, i), 1));
            glm::vec3 n = normals ? turn * vec3At(*normals, i) : glm::vec3(0);
            // A zero normal stays zero, because normalising it would divide by zero.
            if (glm::dot(n, n) > 0) n = glm::normalize(n);
            out_.vertices.push_back({{-at.x, at.y, at.z}, {-n.x, n.y, n.z}, colour});
        }
        std::vector<std::uint32_t> corners;
        if (p.indices >= 0) {
            const tinygltf::Accessor& indices = accessor(p.indices, TINYGLTF_TYPE_SCALAR, "index");
            for (std::size_t i = 0; i < indices.count; ++i) corners.push_back(indexAt(indices, i));
        } else {
            for (std::uint32_t i = 0; i < positions.count; ++i) corners.push_back(i);
        }
        // Corners left over after the last full triangle are dropped: 7 corners make two
        // triangles.
        for (std::size_t t = 0; t + 2 < corners.size(); t += 3) {
            // Mirroring x reverses the winding, so the last two corners swap to turn it back.
            const std::array<std::uint32_t, 3> tri{corners[t], corners[t + 2], corners[t + 1]};
            // Corners are checked against this primitive's own count before use; a larger one
            // could reach another primitive's vertices or run past the list.
            for (std::uint32_t c : tri)
                if (c >= positions.count)
                    throw ModelError("a triangle names vertex " + std::to_string(c) + " of " +
                                     std::to_string(positions.count));
            for (std::uint32_t c : tri) out_.indices.push_back(base + c);
            if (!normals) addFaceNormal(base, tri);
        }
        // Runs only once all the faces have been added, as the sums are not unit length until
        // then.
        if (!normals)
            for (std::size_t v = base; v < out_.vertices.size(); ++v) normalise(out_.vertices[v]);
    }

    // A model without normals is lit by its faces' own, shared where faces share a corner.
    void addFaceNormal(std::uint32_t base, const std::array<std::uint32_t, 3>& tri) {
        auto at = [&](std::uint32_t c) {
            return glm::make_vec3(out_.vertices[base + c].position.data());
        };
        // Positions are already mirrored and the corners swapped, so this points the way the face
        // does. It is left unnormalised: its length is twice the face's area, so larger faces
        // weigh more at a shared corner.
        const glm::vec3 n = glm::cross(at(tri[1]) - at(tri[0]), at(tri[2]) - at(tri[0]));
        for (std::uint32_t c : tri)
            for (int k = 0; k < 3; ++k)
                out_.vertices[base + c].normal[static_cast<std::size_t>(k)] += n[k];
    }

    // A vertex that no face uses, or whose faces cancel out, gets straight up instead of a
    // division by zero.
    static void normalise(ModelVertex& v) {
        glm::vec3 n = glm::make_vec3(v.normal.data());
        n = glm::dot(n, n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
        v.normal = {n.x, n.y, n.z};
    }

    const tinygltf::Model& gltf_;
    Model& out_;
};

// Takes the default scene, or the first if none is named; other scenes are ignored. A file without
// scenes starts from the nodes that no node lists as a child, which is none at all if they form a
// ring.
std::vector<int> rootNodes(const tinygltf::Model& gltf) {
    if (!gltf.scenes.empty()) {
        const std::size_t scene =
            gltf.defaultScene >= 0 ? static_cast<std::size_t>(gltf.defaultScene) : 0;
        if (scene >= gltf.scenes.size()) throw ModelError("its default scene is not there");
        return gltf.scenes[scene].nodes;
    }
    std::vector<bool> child(gltf.nodes.size(), false);
    for (const tinygltf::Node& n : gltf.nodes)
        for (int c : n.children)
            if (c >= 0 && static_cast<std::size_t>(c) < child.size())
                child[static_cast<std::size_t>(c)] = true;
    std::vector<int> roots;
    for (std::size_t i = 0; i < child.size(); ++i)
        if (!child[i]) roots.push_back(static_cast<int>(i));
    return roots;
}

// Keeps an error message to one line; without a line break the whole text is used.
std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "it is not a glTF file" : line;
}

}  // namespace

Model readModel(const std::filesystem::path& file, const std::string& shown) {
    // With an error code, a failed lookup counts as a missing file instead of throwing a
    // filesystem error.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw ModelError(shown + ": there is no such model file");
    tinygltf::TinyGLTF loader;
    // Has to be set before loading, as images are handed over during the read.
    loader.SetImageLoader(skipImage, nullptr);
    tinygltf::Model gltf;
    std::string error, warning;
    // The match is exact, so a name ending in ".GLB" goes to the text reader.
    const bool binary = file.extension() == ".glb";
    const bool read = binary ? loader.LoadBinaryFromFile(&gltf, &error, &warning, file.string())
                             : loader.LoadASCIIFromFile(&gltf, &error, &warning, file.string());
    if (!read) throw ModelError(shown + ": can't read it as glTF: " + firstLine(error));
    Model model;
    model.file = shown;
    try {
        Flattener flatten(gltf, model);
        for (int root : rootNodes(gltf)) flatten.node(root, glm::mat4(1), 0);
    } catch (const ModelError& e) {
        throw ModelError(shown + ": " + e.what());
    }
    // Also guards front() below: an index is stored only after its vertex is known to exist.
    if (model.indices.empty()) throw ModelError(shown + ": it holds no triangles to draw");
    // The bounds start from a real vertex, so they don't stretch to the origin for a model
    // standing away from it.
    model.low = model.high = glm::make_vec3(model.vertices.front().position.data());
    for (const ModelVertex& v : model.vertices) {
        model.low = glm::min(model.low, glm::make_vec3(v.position.data()));
        model.high = glm::max(model.high, glm::make_vec3(v.position.data()));
    }
    return model;
}

}  // namespace render
