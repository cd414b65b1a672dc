// Scene files that are right: what the loader builds from them.

#include <gtest/gtest.h>

#include "engine/io/scene_loader.hpp"
#include "tests/engine/io/io_test_components.hpp"

using engine::ObjectRef;
using engine::SceneObject;
using iotest::Director;
using iotest::json;

namespace {

// Loads scene files written as text and checks the objects, components and references that come
// out of them. A test passes its text to load(), which keeps the result in result_; at() and
// director() then look things up in that scene by path, so load() has to come first. A second
// load() would replace the scene and end the life of references taken from the first.
class SceneLoader : public ::testing::Test {
protected:
    engine::Scene& load(const std::string& text) {
        result_ = engine::loadScene(engine_, json(text), "Test", "test.json");
        // A fatal gtest assertion returns without a value and so does not compile in a function
        // that returns a reference; ADD_FAILURE marks the test as failed and goes on.
        if (!result_.scene) ADD_FAILURE() << engine::describe(result_.problems);
        // Without a scene the return below would dereference null. The empty one keeps the
        // reference valid, and the first at() for a path it lacks then ends the test by throwing.
        if (!result_.scene) result_.scene = std::make_unique<engine::Scene>(engine_, "empty");
        return *result_.scene;
    }
    // Throws on an unknown path, which gtest reports as a failure of the test, so callers can use
    // the reference unchecked.
    SceneObject& at(const char* path) {
        SceneObject* o = result_.scene->findPath(path);
        if (!o) throw engine::Error(std::string("no ") + path);
        return *o;
    }
    Director& director(const char* path = "Game") { return at(path).get<iotest::Director>(); }

    // Declared before result_, so it is destroyed after the scene that was built on it.
    engine::Engine engine_;
    engine::SceneLoadResult result_;
};

// The smallest Director the registry accepts: its required references set.
const char* kStage = R"(
  {'name': 'Canvas', 'children': [{'name': 'Fail'}, {'name': 'Pause'}]},
  {'name': 'Trailer'},
  {'name': 'Audio', 'components': [{'type': 'IoSpeaker', 'volume': 0.5}]})";

TEST_F(SceneLoader, BuildsTheHierarchyWithTransformsAndDefaults) {
    engine::Scene& scene = load(R"({'objects': [
      {'name': 'Root', 'tag': 'Player', 'position': [1, 2, 3], 'rotation': [10, 20, 30],
       'scale': [2, 2, 2], 'children': [
         {'name': 'Hidden', 'active': false, 'children': [{'name': 'Deep'}]},
         {'name': 'Plain'}]},
      {'name': 'Second'}]})");
    // Loading leaves the scene switched off; going live is a separate step, activate().
    EXPECT_FALSE(scene.live());
    EXPECT_EQ(scene.name(), "Test");
    ASSERT_EQ(scene.roots().size(), 2u);
    SceneObject& root = at("Root");
    EXPECT_EQ(root.tag, "Player");
    EXPECT_EQ(root.localPosition(), engine::Vec3(1, 2, 3));
    EXPECT_LT(engine::angleBetween(root.localRotation(), engine::Quat::euler({10, 20, 30})), 1e-3f);
    EXPECT_EQ(root.localScale(), engine::Vec3(2, 2, 2));
    ASSERT_EQ(root.childCount(), 2u);
    EXPECT_EQ(root.child(0).name, "Hidden");
    EXPECT_FALSE(root.child(0).activeSelf());
    // activeSelf() is the object's own switch: Deep stays on although its parent Hidden is off.
    EXPECT_TRUE(at("Root/Hidden/Deep").activeSelf());
    SceneObject& plain = at("Root/Plain");
    EXPECT_EQ(plain.localPosition(), engine::Vec3());
    EXPECT_EQ(plain.localRotation(), engine::Quat());
    EXPECT_EQ(plain.localScale(), engine::Vec3(1, 1, 1));
    EXPECT_TRUE(plain.tag.empty());
}

TEST_F(SceneLoader, FillsFieldsOfEveryKind) {
    // kStage has no comma at its end, so the text after it starts with one. It supplies the
    // targets that the director's required references name.
    load(std::string("{'objects': [") + kStage + R"(,
      {'name': 'Props', 'children': [{'name': 'A'}, {'name': 'B'}]},
      {'name': 'Horns', 'components': [{'type': 'IoSpeaker'}, {'type': 'IoSpeaker', 'volume': 2}]},
      {'name': 'Box', 'components': [{'type': 'IoLamp'}, {'type': 'IoRadio', 'channel': 7}]},
      {'name': 'Game', 'components': [{'type': 'IoDirector',
         'failPanel': 'Canvas/Fail', 'panels': ['Canvas/Fail', null, 'Canvas/Pause'],
         'trailers': ['Trailer'], 'music': 'Audio', 'horns': ['Horns', 'Audio'],
         'gadget': 'Box', 'counts': [1, 2.0, -3], 'names': ['x', ''],
         'points': [[1, 2, 3], [0, 0, 0.5]], 'offset': [0, 1, 0], 'ok': true, 'level': 4,
         'speed': 3, 'title': 'Level one', 'env': null, '//': 'a note, not a field'}]}]})");
    Director& d = director();
    EXPECT_EQ(d.failPanel, &at("Canvas/Fail"));
    // A null in a list keeps its place, so three entries give three elements with nullptr at index
    // 1.
    EXPECT_EQ(d.panels, (std::vector<ObjectRef>{&at("Canvas/Fail"), nullptr, &at("Canvas/Pause")}));
    EXPECT_EQ(d.trailers, std::vector<ObjectRef>{&at("Trailer")});
    EXPECT_EQ(d.music, &at("Audio").get<iotest::Speaker>());
    EXPECT_FLOAT_EQ(d.music->volume, 0.5f);
    // An object with two of the referred type: the first is meant.
    ASSERT_EQ(d.horns.size(), 2u);
    EXPECT_EQ(d.horns[0], &at("Horns").get<iotest::Speaker>());
    // Box lists its lamp first, yet the reference lands on the radio: the field's type decides,
    // not the position.
    EXPECT_EQ(d.gadget, &at("Box").get<iotest::Radio>());
    // 2.0 counts as a whole number because it has no fraction; 2.5 would be refused.
    EXPECT_EQ(d.counts, (std::vector<int>{1, 2, -3}));
    EXPECT_EQ(d.names, (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(d.points, (std::vector<engine::Vec3>{{1, 2, 3}, {0, 0, 0.5f}}));
    EXPECT_EQ(d.offset, engine::Vec3(0, 1, 0));
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.level, 4);
    EXPECT_FLOAT_EQ(d.speed, 3.0f);
    EXPECT_EQ(d.title, "Level one");
    EXPECT_EQ(d.env, nullptr);
    // Fields the file leaves out keep the component's own defaults.
    EXPECT_FLOAT_EQ(at("Horns").get<iotest::Speaker>().volume, 1.0f);
}

TEST_F(SceneLoader, ResolvesRelativePathsAndRangesOfLevels) {
    // Paths starting with './' or '../' begin at the object that holds the component, here Game;
    // the others begin at the scene's roots. Game is itself a root, so '..' leads to the top
    // level, where Levels stands.
    load(R"({'levels': 3, 'objects': [
      {'name': 'Levels', 'children': [
        {'name': 'Level1', 'children': [{'name': 'Trailer'}]},
        {'name': 'Level2', 'children': [{'name': 'Trailer'}]},
        {'name': 'Level3', 'children': [{'name': 'Trailer'}]}]},
      {'name': 'Game', 'children': [{'name': 'Fail'}, {'name': 'Music',
          'components': [{'type': 'IoSpeaker'}]}],
       'components': [{'type': 'IoDirector', 'failPanel': './Fail', 'music': './Music',
         'panels': ['.', '../Levels/Level2/Trailer'],
         'levels': [{'each': 'Levels/Level{1..3}'}],
         'trailers': ['Levels/Level1/Trailer', {'each': 'Levels/Level{2..3}/Trailer'}],
         'speeds': [1, 2, 3]}]}]})");
    Director& d = director();
    EXPECT_EQ(d.failPanel, &at("Game/Fail"));
    EXPECT_EQ(d.panels, (std::vector<ObjectRef>{&at("Game"), &at("Levels/Level2/Trailer")}));
    EXPECT_EQ(d.levels, (std::vector<ObjectRef>{&at("Levels/Level1"), &at("Levels/Level2"),
                                                &at("Levels/Level3")}));
    // A plain path and a range can share a list: one entry plus the two from {2..3} makes three,
    // as the scene's 'levels': 3 demands, and index 2 is the last of the range.
    EXPECT_EQ(d.trailers[2], &at("Levels/Level3/Trailer"));
}

TEST_F(SceneLoader, TemplatesAreExpandedAndOverriddenByName) {
    load(std::string("{'objects': [") + kStage + R"(,
      {'name': 'Levels', 'children': [
        {'use': 'Level', 'name': 'Level1'},
        {'use': 'Level', 'name': 'Level2', 'active': true, 'children': [
           {'name': 'Trailer', 'position': [5, 0, 0],
            'components': [{'type': 'IoLamp', 'brightness': 9}]},
           {'name': 'Extra'}]}]},
      {'name': 'Game', 'components': [{'type': 'IoDirector', 'failPanel': 'Canvas/Fail',
         'music': 'Audio', 'trailers': ['Levels/Level1/Trailer', 'Levels/Level2/Trailer']}]}],
     'templates': {
       'Level': {'use': 'Group', 'children': [
         {'name': 'Trailer', 'position': [1, 0, 0], 'components': [
            {'type': 'IoLamp', 'brightness': 1, 'color': [1, 0, 0]}, {'type': 'IoRadio'}]},
         {'name': 'Start', 'tag': 'Spawn'}]},
       'Group': {'active': false, 'tag': 'Level'}}})");
    SceneObject& one = at("Levels/Level1");
    // Level1 gives neither a switch nor a tag. Both come from Group, which it reaches through
    // Level.
    EXPECT_FALSE(one.activeSelf());
    EXPECT_EQ(one.tag, "Level");
    ASSERT_EQ(one.childCount(), 2u);
    EXPECT_EQ(at("Levels/Level1/Trailer").localPosition(), engine::Vec3(1, 0, 0));
    EXPECT_EQ(at("Levels/Level1/Start").tag, "Spawn");

    SceneObject& two = at("Levels/Level2");
    EXPECT_TRUE(two.activeSelf());
    ASSERT_EQ(two.childCount(), 3u);  // Trailer overridden, not doubled; Extra added
    SceneObject& trailer = at("Levels/Level2/Trailer");
    EXPECT_EQ(trailer.localPosition(), engine::Vec3(5, 0, 0));
    // Components merge by type as children do by name: the override's IoLamp changes the
    // template's lamp, and the IoRadio it does not mention stays, which gives two.
    ASSERT_EQ(trailer.componentCount(), 2u);
    const auto& lamp = trailer.get<iotest::Lamp>();
    EXPECT_EQ(lamp.brightness, 9);                 // the override's
    EXPECT_EQ(lamp.color, engine::Vec3(1, 0, 0));  // the template's
    // The override belongs to Level2: the lamp built for Level1 from the same template still has
    // brightness 1.
    EXPECT_EQ(at("Levels/Level1/Trailer").get<iotest::Lamp>().brightness, 1);
    EXPECT_EQ(two.child(2).name, "Extra");
}

TEST_F(SceneLoader, ComponentsKeepTheirSwitchAndWakeWhenTheSceneGoesLive) {
    engine::Scene& scene = load(R"({'objects': [{'name': 'Box', 'components': [
        {'type': 'IoLamp', 'enabled': false}, {'type': 'IoRadio'}]}]})");
    SceneObject& box = at("Box");
    EXPECT_FALSE(box.get<iotest::Lamp>().enabled());
    EXPECT_TRUE(box.get<iotest::Radio>().enabled());
    // enabled() is the component's own switch, while isActiveAndEnabled() also needs a live scene,
    // so the radio is on but not yet active.
    EXPECT_FALSE(box.get<iotest::Radio>().isActiveAndEnabled());
    scene.activate();
    EXPECT_FALSE(box.get<iotest::Lamp>().isActiveAndEnabled());
    EXPECT_TRUE(box.get<iotest::Radio>().isActiveAndEnabled());
}

}  // namespace
