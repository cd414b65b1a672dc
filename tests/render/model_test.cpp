// Models read from glTF: the committed ones come out in the game's frame, wound outward; a
// file that is missing or broken is named with what is wrong, once, and the shape that names
// it is drawn as its own solid; shapes that name one model share one group, but for those
// wholly out of view.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <glm/glm.hpp>

#include "engine/core/engine.hpp"
#include "engine/ui/shape.hpp"
#include "render/model_library.hpp"
#include "render/scene_view.hpp"

namespace fs = std::filesystem;

namespace {

// The committed models are read from the source tree, so the tests don't depend on the working
// directory. They are only read or copied from here; files made by a test go to its own temporary
// folder.
const fs::path kModels = fs::path(TC_SOURCE_DIR) / "content" / "models";

glm::vec3 at(const render::ModelVertex& v) {
    return {v.position[0], v.position[1], v.position[2]};
}

// Binary mode keeps every byte as stored. A file that can't be opened gives an empty string, not
// an error.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Models, ACommittedModelKeepsItsSidesAndFacesOutward) {
    const render::Model chassis = render::readModel(kModels / "truck_chassis.glb", "chassis");
    // The fuel tank is chrome and hangs on the truck's left (-x), the battery box on its right.
    int chrome = 0;
    // Vertices are picked out by their material value, within 1e-3 because it is a float, and each
    // one found must lie at negative x.
    for (const render::ModelVertex& v : chassis.vertices)
        if (std::abs(v.material[2] - 0.88f) < 1e-3f) {
            ++chrome;
            EXPECT_LT(v.position[0], 0);
        }
    // Without this count the loop above would pass on a model that has no such vertex at all.
    EXPECT_GT(chrome, 0);
    EXPECT_NEAR(chassis.high.z - chassis.low.z, 6.45f, 1e-3f);
    // Every triangle's winding (counter-clockwise seen from outside) agrees with its normals.
    const render::Model tyre = render::readModel(kModels / "tyre.glb", "tyre");
    // Three indices make one triangle, so t / 3 in the message is the triangle's number: t = 6 is
    // triangle 2.
    for (std::size_t t = 0; t < tyre.indices.size(); t += 3) {
        const auto& a = tyre.vertices[tyre.indices[t]];
        const auto& b = tyre.vertices[tyre.indices[t + 1]];
        const auto& c = tyre.vertices[tyre.indices[t + 2]];
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise: edges (1,0,0) and (0,1,0) give (0,0,1).
        const glm::vec3 wound = glm::cross(at(b) - at(a), at(c) - at(a));
        const glm::vec3 normal{a.normal[0], a.normal[1], a.normal[2]};
        // Zero is allowed, since a triangle without area has no direction of its own. Only the
        // first corner's normal is compared, and the first mismatch ends the test.
        ASSERT_GE(glm::dot(wound, normal), 0) << "triangle " << t / 3;
    }
}

TEST(Models, PaintTakesTheShapesColourAndOtherMaterialsKeepTheirOwn) {
    const render::Model cab = render::readModel(kModels / "truck_cab.glb", "cab");
    int painted = 0, own = 0;
    // A fourth material value of exactly 1 marks paint. The conditional picks one of the two
    // counters and the ++ then raises that one, so each vertex is counted once.
    for (const render::ModelVertex& v : cab.vertices) (v.material[3] == 1 ? painted : own)++;
    EXPECT_GT(painted, 0);
    EXPECT_GT(own, 0) << "glass, lamps and the bumper";
}

// Gives each test a folder of its own to fill with model files, made before the test body and
// removed with all its contents after it, even when an assertion ends the test early.
class BrokenModels : public ::testing::Test {
protected:
    BrokenModels() {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("tc_models_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    ~BrokenModels() override { fs::remove_all(dir_); }
    void write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a test reads it back.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

// One triangle made elsewhere, as text with its buffer inline, without normals: its right (glTF's
// -x) comes out at the game's +x, it still faces its front, and its paint takes the shape's colour.
TEST_F(BrokenModels, AModelMadeElsewhereIsReadInTheGamesFrame) {
    // The 36 bytes hold three corners of 12 bytes each. The primitive gives neither indices nor
    // normals, so the reader has to supply both, and the node moves the mesh by 2 along z.
    write("triangle.gltf", R"({"asset": {"version": "2.0"},
        "buffers": [{"byteLength": 36,
          "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                       "min": [0, 0, 0], "max": [1, 1, 0]}],
        "materials": [{"name": "paint_body"}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
        "nodes": [{"mesh": 0, "translation": [0, 0, 2]}], "scenes": [{"nodes": [0]}]})");
    const render::Model model = render::readModel(dir_ / "triangle.gltf", "triangle");
    ASSERT_EQ(model.vertices.size(), 3u);
    ASSERT_EQ(model.indices.size(), 3u);
    // The accessor's largest x is 1, and it comes out as -1: the reader mirrors x on the way in.
    EXPECT_FLOAT_EQ(model.vertices[1].position[0], -1);
    EXPECT_FLOAT_EQ(model.vertices[1].position[2], 2) << "the node's place";
    // The corners are taken through the indices, since that is the order they are drawn in.
    // Mirroring one axis reverses a triangle's winding, so the reader must also turn the order
    // round for it to keep facing the same way.
    const auto& a = model.vertices[model.indices[0]];
    const auto& b = model.vertices[model.indices[1]];
    const auto& c = model.vertices[model.indices[2]];
    const glm::vec3 wound = glm::cross(at(b) - at(a), at(c) - at(a));
    EXPECT_GT(wound.z, 0) << "still facing +z, its front";
    EXPECT_NEAR(a.normal[2], 1, 1e-5f);
    EXPECT_EQ(a.material[3], 1) << "paint";
}

TEST_F(BrokenModels, EachIsNamedWithWhatIsWrong) {
    const std::string tyre = bytesOf(kModels / "tyre.glb");
    write("empty.glb", "");
    // Half of a real model starts out like a good file and then breaks off, which tests another
    // failure than an empty file does.
    write("cut.glb", tyre.substr(0, tyre.size() / 2));
    write("text.gltf", "not json at all");
    // Well-formed glTF without a mesh: reading succeeds as far as the format goes, so the
    // complaint is about having nothing to draw.
    write("bare.gltf", R"({"asset": {"version": "2.0"}})");
    // Node 0 exists, but its child 5 does not, so the fault shows only when the node's children
    // are followed.
    write(
        "far.gltf",
        R"({"asset": {"version": "2.0"}, "nodes": [{"children": [5]}], "scenes": [{"nodes": [0]}]})");
    struct Case {
        const char* file;
        const char* says;
    };
    // Nothing writes missing.glb, so that case is about a file that is not there; the others were
    // all written above.
    for (const Case c :
         {Case{"missing.glb", "there is no such model file"},
          Case{"empty.glb", "can't read it as glTF"}, Case{"cut.glb", "can't read it as glTF"},
          Case{"text.gltf", "can't read it as glTF"},
          Case{"bare.gltf", "it holds no triangles to draw"},
          Case{"far.gltf", "names node 5, which is not there"}}) {
        try {
            // The second argument is the name the message must begin with. It differs from the
            // real path, so a message that showed the temporary folder would fail.
            render::readModel(dir_ / c.file, std::string("content/models/") + c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const render::ModelError& e) {
            const std::string what = e.what();
            // rfind with position 0 can match only at the very start, so a result of 0 means the
            // message has this prefix.
            EXPECT_EQ(what.rfind(std::string("content/models/") + c.file + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << "one line: " << what;
        }
    }
}

TEST_F(BrokenModels, TheLibrarySaysOnceAndOnlyLooksInItsFolder) {
    fs::copy_file(kModels / "tyre.glb", dir_ / "tyre.glb");
    write("broken.glb", "glTF");
    std::vector<std::string> said;
    // The callback keeps a reference to said, which is declared first and therefore outlives the
    // library.
    render::ModelLibrary library(dir_, [&](const std::string& line) { said.push_back(line); });
    const render::Model* tyre = library.find("tyre");
    ASSERT_NE(tyre, nullptr);
    EXPECT_NE(library.find("tyre.glb"), nullptr) << "with or without its extension";
    // Drops whatever the good lookups may have reported, so that the count below covers only the
    // bad names.
    said.clear();
    EXPECT_EQ(library.find("broken"), nullptr);
    // The second request for the same broken model must give null again without adding a line.
    EXPECT_EQ(library.find("broken"), nullptr);
    // This path leads back into the same folder, to a tyre that does exist, so it is refused for
    // its form and not because the file is missing.
    EXPECT_EQ(library.find("../" + dir_.filename().string() + "/tyre"), nullptr);
    // One line for the broken model, asked for twice, and one for the refused path.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].rfind("content/models/broken.glb: can't read it as glTF", 0), 0u) << said[0];
    EXPECT_NE(said[1].find("not a name under content/models/"), std::string::npos) << said[1];
}

TEST_F(BrokenModels, ShapesNamingOneModelShareAGroupAndABrokenOneIsItsSolid) {
    fs::copy_file(kModels / "tyre.glb", dir_ / "tyre.glb");
    render::ModelLibrary library(dir_, {});
    engine::Engine engine;
    engine.scenes().registerScene("S", [](engine::Engine& e, const std::string& n) {
        return std::make_unique<engine::Scene>(e, n);
    });
    engine.scenes().loadNow("S");
    engine::Scene& scene = *engine.activeScene();
    // All four are cylinders, so the one whose model can't be found has a known solid to fall back
    // on, while the three tyres should end up in one group.
    for (const char* model : {"tyre", "tyre", "tyre", "nowhere"}) {
        auto& s = scene.createObject(std::string("Wheel") + model).addComponent<engine::Shape>();
        s.kind = "cylinder";
        s.model = model;
        s.size = {2, 0.9f, 2};
    }
    // Behind the stand-in camera (at z -10, looking toward +z), far beyond its shadow's reach.
    auto& behind = scene.createObject("Behind").addComponent<engine::Shape>();
    behind.model = "tyre";
    behind.object().setPosition({0, 0, -300});
    render::SceneView view;
    // The library must be handed over before gather, which is where the shapes' model names are
    // turned into groups.
    view.useModels(&library);
    view.gather(&scene, 16.0f / 9);
    ASSERT_EQ(view.groups().size(), 2u);
    const render::DrawGroup* solid = view.groups()[0];
    const render::DrawGroup* tyres = view.groups()[1];
    EXPECT_EQ(solid->model, nullptr);
    EXPECT_EQ(solid->solid, render::Solid::Cylinder);
    EXPECT_EQ(solid->instances.size(), 1u);
    ASSERT_EQ(tyres->model, library.find("tyre"));
    // The shape at z -300 names the same model, so it would make this four if it were not left
    // out.
    EXPECT_EQ(tyres->instances.size(), 3u);
    // The model fills the shape's box: its own 1 x 0.45 x 1 stretched to 2 x 0.9 x 2.
    const glm::vec4 rim = tyres->instances[0].model * glm::vec4(tyres->model->high, 1);
    // The scale is 2 on each axis, so the model's high corner (0.5, 0.225, 0.5) lands at (1, 0.45,
    // 1).
    EXPECT_NEAR(rim.x, 1, 1e-3f);
    EXPECT_NEAR(rim.y, 0.45f, 1e-3f);
}

}  // namespace
