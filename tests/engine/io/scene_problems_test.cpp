// Broken scene files, and the message each must give: file, line and column, object path,
// component, field and what is wrong.

#include <gtest/gtest.h>

#include "engine/io/scene_loader.hpp"
#include "tests/engine/io/io_test_components.hpp"

using iotest::json;

namespace {

// Feeds broken scene texts to the loader and compares the complete list of messages it gives back.
// problemsOf() loads a text as 't.json' on an engine of its own and returns the problems as lines.
// The table cases run through BrokenScene, and the two tests at the end check the order of
// messages and the merging of repeated ones. director() and kSet build the longer texts around one
// component. Positions are part of the expected messages, so moving a character in a text moves
// the columns expected after it.
std::vector<std::string> problemsOf(const std::string& text) {
    engine::Engine engine;
    engine::SceneLoadResult r = engine::loadScene(engine, json(text), "T", "t.json");
    std::vector<std::string> lines;
    for (const auto& p : r.problems) lines.push_back(p.text());
    // A scene and a list of problems exclude each other: a missing scene without a message fails
    // here, and so does a scene returned along with problems.
    EXPECT_EQ(r.scene == nullptr, !lines.empty()) << "a scene comes back only when clean";
    return lines;
}

// A stage with the objects the director's fields name, and the director with `fields`.
std::string director(const std::string& fields) {
    // The result is one line of text. The director's '{' is at column 194, the 23 characters of
    // "{'type': 'IoDirector', " start there, and `fields` begins at 217. A change to the objects
    // before it shifts the columns expected in the table. Canvas has two children named Panel
    // because the ambiguous reference case needs a path with two matches.
    return "{'objects': [{'name': 'Canvas', 'children': [{'name': 'Fail'}, {'name': 'Panel'}, "
           "{'name': 'Panel'}]}, {'name': 'Audio', 'components': [{'type': 'IoSpeaker'}]}, "
           "{'name': 'Game', 'components': [{'type': 'IoDirector', " +
           fields + "}]}]}";
}
// Fills the three required references, so a case that appends a field gets no message about
// missing ones. It is 67 characters long: with the ', ' that follows, the appended field starts at
// column 217 + 67 + 2 = 286, as in the ambiguous 'env' case.
const std::string kSet = "'failPanel': 'Canvas/Fail', 'music': 'Audio', 'trailers': ['Audio']";

struct Broken {
    const char* what;
    std::string text;
    // Complete and in order: a message too many, one missing or two swapped fails the case. The
    // bad transform case expects two, at columns 28 and 48, because the loader goes on after the
    // first wrong value.
    std::vector<std::string> problems;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Broken.
// Without it a failing case would be shown as the raw bytes of the struct instead of its name.
void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.what;
}

// Makes a separate test of each table entry, so one wrong message does not hide the results of the
// other cases.
class BrokenScene : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenScene, GivesItsMessage) {
    // Where a message points depends on the mistake: at the key for an unknown field (column 62
    // for 'brightnes'), at the entry itself for a list element (300 for 'two' in counts), and at
    // the component's '{' for a required field that is not set (194), since there is no key to
    // point to.
    EXPECT_EQ(problemsOf(GetParam().text), GetParam().problems);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BrokenScene, ::testing::Values(
    Broken{"syntax", "{'objects': [}",
        {"t.json:1:14: syntax error while parsing value - unexpected '}'; expected '[', '{', or a literal"}},
    Broken{"syntax on a later line", "{\n  'objects': [\n    {'name': 'A'}\n    {'name': 'B'}\n  ]\n}",
        {"t.json:4:5: syntax error while parsing array - unexpected '{'; expected ']'"}},
    Broken{"truncated", "{'objects': [{'name': 'A'",
        {"t.json:1:26: syntax error while parsing object - unexpected end of input; expected '}'"}},
    Broken{"key twice", "{'objects': [{'name': 'A', 'tag': 'x', 'tag': 'y'}]}",
        {"t.json:1:40: key 'tag' is written twice in one object"}},
    Broken{"not an object", "[1, 2]",
        {"t.json:1:1: a scene file holds one object {\"objects\": [...]}, not a list"}},
    Broken{"unknown scene key", "{'object': []}",
        {"t.json:1:2: a scene has no key 'object' (did you mean 'objects'?)"}},
    Broken{"levels not a count", "{'levels': 0, 'objects': []}",
        {"t.json:1:2: \"levels\" takes a whole number from 1 to 10000, not 0"}},
    Broken{"unknown object key", "{'objects': [{'name': 'A', 'postion': [0, 0, 0]}]}",
        {"t.json:1:28: A: an object has no key 'postion' (did you mean 'position'?)"}},
    Broken{"no name", "{'objects': [{'name': 'A', 'children': [{'tag': 'x'}]}]}",
        {"t.json:1:41: A/(unnamed): an object needs a \"name\""}},
    Broken{"slash in a name", "{'objects': [{'name': 'A/B'}]}",
        {"t.json:1:15: A/B: a name may not contain '/' nor be '.' or '..': references use them as paths"}},
    Broken{"bad transform", "{'objects': [{'name': 'A', 'position': [1, 2], 'active': 'no'}]}",
        {"t.json:1:28: A: \"position\" takes a vector [x, y, z], not a list",
         "t.json:1:48: A: \"active\" takes true or false, not \"no\""}},
    Broken{"unknown component type", "{'objects': [{'name': 'A', 'components': [{'type': 'IoLmap'}]}]}",
        {"t.json:1:44: A: IoLmap: no component type is registered under this name (did you mean 'IoLamp'?)"}},
    Broken{"component without type", "{'objects': [{'name': 'A', 'components': [{'brightness': 1}]}]}",
        {"t.json:1:43: A: components[0]: a component needs a \"type\": its registered name"}},
    Broken{"unknown field", "{'objects': [{'name': 'A', 'components': [{'type': 'IoLamp', 'brightnes': 3}]}]}",
        {"t.json:1:62: A: IoLamp.brightnes: IoLamp has no field of this name (did you mean 'brightness'?)"}},
    Broken{"wrong value types", "{'objects': [{'name': 'A', 'components': [{'type': 'IoLamp', "
                                "'brightness': 2.5, 'blinking': 'yes', 'color': [1, 2]}]}]}",
        {"t.json:1:62: A: IoLamp.brightness: takes a whole number, not 2.5",
         "t.json:1:81: A: IoLamp.blinking: takes true or false, not \"yes\"",
         "t.json:1:100: A: IoLamp.color: takes a vector [x, y, z], not a list"}},
    Broken{"whole number out of range", "{'objects': [{'name': 'A', 'components': [{'type': 'IoLamp', 'brightness': 3000000000}]}]}",
        {"t.json:1:62: A: IoLamp.brightness: 3000000000 is out of range for a whole number"}},
    Broken{"wrong entry of a list", director(kSet + ", 'counts': [1, 'two', 3]"),
        {"t.json:1:300: Game: IoDirector.counts[1]: takes a whole number, not \"two\""}},
    Broken{"reference to nowhere", director("'failPanel': 'Canvas/Fial', 'music': 'Audio', 'trailers': ['Audio']"),
        {"t.json:1:217: Game: IoDirector.failPanel: no object at 'Canvas/Fial': 'Canvas' has no child 'Fial' (did you mean 'Fail'?)"}},
    Broken{"root to nowhere", director(kSet + ", 'panels': ['Audio', 'Canvs/Fail']"),
        {"t.json:1:306: Game: IoDirector.panels[1]: no object at 'Canvs/Fail': the scene has no root object 'Canvs' (did you mean 'Canvas'?)"}},
    Broken{"ambiguous reference", director(kSet + ", 'env': 'Canvas/Panel'"),
        {"t.json:1:286: Game: IoDirector.env: 'Canvas/Panel' is ambiguous: 'Canvas' has 2 children named 'Panel'"}},
    Broken{"reference not a path", director(kSet + ", 'env': 3"),
        {"t.json:1:286: Game: IoDirector.env: takes the path of an object, or null, not 3"}},
    Broken{"object without the component", director("'failPanel': 'Canvas/Fail', 'music': 'Canvas', 'trailers': ['Audio']"),
        {"t.json:1:245: Game: IoDirector.music: 'Canvas' has no IoSpeaker component"}},
    Broken{"required reference left empty", director("'failPanel': null, 'music': 'Audio', 'trailers': ['Audio']"),
        {"t.json:1:217: Game: IoDirector.failPanel: is required but left empty"}},
    Broken{"required reference not set", director("'failPanel': 'Canvas/Fail', 'trailers': ['Audio']"),
        {"t.json:1:194: Game: IoDirector.music: is required but not set"}},
    Broken{"required list with a hole", director("'failPanel': 'Canvas/Fail', 'music': 'Audio', 'trailers': ['Audio', null]"),
        {"t.json:1:285: Game: IoDirector.trailers[1]: is required but this entry is empty"}},
    Broken{"per-level lists of different lengths", director(kSet + ", 'levels': ['Audio', 'Canvas'], 'speeds': [1, 2]"),
        {"t.json:1:263: Game: IoDirector.trailers: has 1 entry, one per level, but 'levels' has 2 entries: every per-level list needs one entry per level"}},
    Broken{"per-level list against the scene's levels",
        "{'levels': 2, " + director(kSet).substr(1),
        {"t.json:1:276: Game: IoDirector.trailers: has 1 entry, one per level, but the scene has \"levels\": 2: every per-level list needs one entry per level"}},
    Broken{"bad range", director(kSet + ", 'panels': [{'each': 'Canvas/Panel{3..1}'}]"),
        {"t.json:1:298: Game: IoDirector.panels[0]: the range in 'Canvas/Panel{3..1}' must be {FIRST..LAST} with 0 <= FIRST <= LAST and at most 10000 entries"}},
    Broken{"unknown template", "{'objects': [{'name': 'A', 'use': 'Levl'}], 'templates': {'Level': {}}}",
        {"t.json:1:28: A: there is no template 'Levl' (did you mean 'Level'?)"}},
    Broken{"template using itself", "{'objects': [{'use': 'A'}], 'templates': {'A': {'use': 'B'}, 'B': {'use': 'A', 'name': 'X'}}}",
        {"t.json:1:68: template A: the template 'A' uses itself and would never end: 'A' uses 'B', 'B' uses 'A'"}},
    Broken{"a word outside the field's words", "{'objects': [{'name': 'A', 'components': [{'type': 'Shape', 'kind': 'cilinder'}]}]}",
        {"t.json:1:61: A: Shape.kind: \"cilinder\" is not one of box, cylinder, sphere, cone, plane, ramp (did you mean 'cylinder'?)"}},
    Broken{"a list of the wrong length", "{'objects': [{'name': 'A', 'components': [{'type': 'UiLayout', 'size': [1, 2, 3]}]}]}",
        {"t.json:1:64: A: UiLayout.size: takes 2 entries, not 3"}}
));
// clang-format on

TEST(SceneProblems, EveryMistakeOfAFileIsListedInTheOrderOfTheFile) {
    const auto lines = problemsOf(R"({
      'objects': [
        {'name': 'A', 'postion': [0, 0, 0]},
        {'name': 'B', 'components': [{'type': 'IoNothing'}]},
        {'name': 'C', 'components': [{'type': 'IoLamp', 'brightness': 'max'}]},
        {'name': 'D', 'components': [{'type': 'IoDirector', 'failPanel': 'E'}]}
      ]})");
    const std::string noE =
        "t.json:6:61: D: IoDirector.failPanel: no object at 'E': the scene has no root object 'E'";
    // Object D shows that messages go by position: its missing fields are reported at the
    // component's '{' in column 38, ahead of the bad path in column 61. The mistakes in the
    // objects before it do not keep its references from being checked.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "t.json:3:23: A: an object has no key 'postion' (did you mean 'position'?)",
                  "t.json:4:39: B: IoNothing: no component type is registered under this name",
                  "t.json:5:57: C: IoLamp.brightness: takes a whole number, not \"max\"",
                  "t.json:6:38: D: IoDirector.trailers: is required but not set",
                  "t.json:6:38: D: IoDirector.music: is required but not set", noE}));
}

TEST(SceneProblems, AProblemInATemplateIsSaidOnceNamingTheObjectsThatUseIt) {
    std::string objects;
    for (const char* name : {"A", "B", "C", "D", "E"})
        objects +=
            std::string(objects.empty() ? "" : ", ") + "{'use': 'T', 'name': '" + name + "'}";
    const auto lines = problemsOf("{'objects': [" + objects +
                                  "],\n'templates': {'T': {'components': "
                                  "[{'type': 'IoLamp', 'blinking': 1}]}}}");
    // The position is that of the template, where the mistake is written. Five objects use it: the
    // first heads the message, three more are listed by name, and the last is just counted, 1 + 3
    // + 1.
    EXPECT_EQ(lines, std::vector<std::string>{"t.json:2:55: A: IoLamp.blinking: takes true or "
                                              "false, not 1 (also at B, C, D and 1 more)"});
}

}  // namespace
