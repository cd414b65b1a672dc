// The game's own scenes in content/, the play-order list, and registering them with the scene
// manager as the game does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/io/clip_check.hpp"
#include "engine/io/content_scenes.hpp"
#include "engine/io/scene_loader.hpp"
#include "tests/engine/io/io_test_components.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(TC_SOURCE_DIR) / "content";

TEST(ContentScenes, PlayOrderOpensWithTheSplashAndListsTheSixScenes) {
    std::vector<engine::SceneProblem> problems;
    // What is wrong with the list is added to problems and not thrown, so the test can print it.
    const auto scenes = engine::listContentScenes(kContent, problems);
    EXPECT_TRUE(problems.empty()) << engine::describe(problems);
    std::vector<std::string> listed;
    for (const auto& s : scenes)
        if (s.inPlayOrder) listed.push_back(s.name);
    // Order and spelling must match exactly, so a change to the play order in content/ needs the
    // same change here. Scenes outside the play order were skipped above and can be added freely.
    EXPECT_EQ(listed, (std::vector<std::string>{"Splash", "MainManu", "GARAGE", "ModeSelection",
                                                "LevelSelection", "GamePlay"}));
}

// A content folder of its own, written by the test.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Opening a file for writing doesn't create its folder, so the folders the tests write
        // into must exist first.
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "audio" / "ui");
    }
    // Every single quote in the text becomes a double quote, so the text can't hold an apostrophe.
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next call reads it.
    void write(const fs::path& relative, const std::string& text) {
        std::ofstream(dir_ / relative) << iotest::json(text);
    }
    // Must stay declared before dir_, which is initialised from it. It is also the owner of the
    // folder that dir_ only names.
    tc_test::TempDir folder_;
    fs::path dir_ = folder_.path();
};

TEST_F(ContentFolder, RegistersThePlayOrderFirstThenTheOtherScenesByName) {
    write("scenes.json", "{'playOrder': ['Intro', 'Track']}");
    write("scenes/Intro.json", "{'objects': [{'name': 'Logo'}]}");
    write("scenes/Track.json", "{'objects': []}");
    write("scenes/ProvingGround.json", "{'objects': [{'name': 'Ramp'}]}");
    // This is well-formed JSON, but no component is registered as 'IoLmap'. The scene can
    // therefore be registered by name, and fails only when it is loaded.
    write("scenes/Broken.json", "{'objects': [{'name': 'A', 'components': [{'type': 'IoLmap'}]}]}");
    write("scenes/notes.txt", "not a scene");
    engine::Engine engine;
    engine::registerContentScenes(engine.scenes(), dir_);
    // Intro and Track keep their place in the play order; the other two follow by name. notes.txt
    // lies in the same folder but isn't a scene.
    EXPECT_EQ(engine.scenes().names(),
              (std::vector<std::string>{"Intro", "Track", "Broken", "ProvingGround"}));

    engine.scenes().loadNow(engine.scenes().names().front());
    ASSERT_NE(engine.activeScene(), nullptr);
    EXPECT_TRUE(engine.activeScene()->live());
    EXPECT_NE(engine.activeScene()->findPath("Logo"), nullptr);

    // The game refuses a broken scene with the lines `validate` prints.
    const auto expected = engine::validateSceneFile(dir_ / "scenes" / "Broken.json");
    ASSERT_EQ(expected.size(), 1u);
    try {
        engine.scenes().loadNow("Broken");
        ADD_FAILURE() << "a broken scene was started";
    } catch (const engine::SceneLoadError& e) {
        // With a single problem, the exception's text is exactly that problem's line, so the game
        // and the validator can't drift apart in wording.
        EXPECT_EQ(std::string(e.what()), expected[0].text());
        EXPECT_EQ(e.problems().size(), 1u);
    }
    // A load that fails leaves the scene that was active before in place.
    EXPECT_EQ(engine.activeScene()->name(), "Intro");
}

TEST_F(ContentFolder, ABrokenPlayOrderStopsRegistration) {
    // Only the first entry is good. The others are a duplicate, a name without a file and a value
    // that isn't a string.
    write("scenes.json", "{'playOrder': ['Intro', 'Intro', 'Missing', 3]}");
    write("scenes/Intro.json", "{'objects': []}");
    engine::Engine engine;
    try {
        engine::registerContentScenes(engine.scenes(), dir_);
        ADD_FAILURE() << "registered from a broken list";
    } catch (const engine::SceneLoadError& e) {
        ASSERT_EQ(e.problems().size(), 3u) << e.what();
        EXPECT_NE(e.problems()[0].message.find("'Intro' is listed twice"), std::string::npos);
        // The number 3 is reported before 'Missing', although it is written after it: a missing
        // file is reported only after the faulty entries.
        EXPECT_NE(e.problems()[1].message.find("a scene's name is a non-empty string"),
                  std::string::npos);
        EXPECT_NE(e.problems()[2].message.find("'Missing' is in the play order, but"),
                  std::string::npos);
    }
    // Registration is all or nothing: even Intro, which has a good file, isn't registered.
    EXPECT_TRUE(engine.scenes().names().empty());
}

// A scene's name is its file's name in scenes/: nothing that climbs out of the folder, and
// nothing that no file system takes, is ever opened.
TEST_F(ContentFolder, SceneNamesArePlainNamesAndAnythingElseIsNamedWhereItIsWritten) {
    fs::create_directories(dir_ / "outside");
    // The file really exists, so it is the name that gets refused and not a missing file.
    write("outside/Evil.json", "{'objects': []}");
    write("scenes/Intro.json", "{'objects': []}");
    // The doubled backslash leaves \t in the JSON text, which the reader turns into a real tab
    // inside the name. The message then shows it as '?'.
    write("scenes.json", "{'playOrder': ['Intro', '../outside/Evil', '" + std::string(5'000, 'L') +
                             "', 'Tab\\tName']}");
    std::vector<engine::SceneProblem> problems;
    const auto scenes = engine::listContentScenes(dir_, problems);
    ASSERT_EQ(problems.size(), 3u) << engine::describe(problems);
    // The position is that of the entry itself: its opening quote is the 25th character of the
    // line.
    EXPECT_EQ(problems[0].text(),
              (dir_ / "scenes.json").string() +
                  ":1:25: the scene name '../outside/Evil' is not a plain name: a scene's name "
                  "has only letters, digits, '_' and '-'");
    EXPECT_NE(problems[1].message.find("has 5000 characters; a scene's name has at most 64"),
              std::string::npos);
    // The name alone has 5000 characters, so this holds only if the message shortens it.
    EXPECT_LT(problems[1].message.size(), 200u);
    EXPECT_NE(problems[2].message.find("'Tab?Name' is not a plain name"), std::string::npos);
    ASSERT_EQ(scenes.size(), 1u);
    // Bad entries don't hide the good ones here, whereas registerContentScenes refuses the whole
    // list.
    EXPECT_EQ(scenes[0].name, "Intro");
}

// The smallest clips that decode: a WAV of 8-bit mono samples, and an Ogg page that opens a
// Vorbis stream.
std::string wavClip(const std::string& samples) {
    // WAV stores its numbers with the lowest byte first: 8000 is 0x1f40, so word(8000, 4) gives
    // the bytes 40 1f 00 00.
    auto word = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
        return out;
    };
    // These are PCM, one channel, 8000 samples a second, 8000 bytes a second, 1 byte per sample
    // frame and 8 bits per sample. They add up to the 16 bytes that the chunk's size states below.
    const std::string format =
        word(1, 2) + word(1, 2) + word(8000, 4) + word(8000, 4) + word(1, 2) + word(8, 2);
    // The RIFF size leaves out its own first 8 bytes. The 36 is "WAVE" (4), the "fmt " chunk with
    // its header (24) and the header of "data" (8), so a clip is 44 bytes plus its samples.
    return "RIFF" + word(static_cast<std::uint32_t>(36 + samples.size()), 4) + "WAVEfmt " +
           word(16, 4) + format + "data" + word(static_cast<std::uint32_t>(samples.size()), 4) +
           samples;
}
// The zero bytes are built with std::string because a plain literal would end at the first of
// them.
const std::string kOggClip = "OggS" + std::string(24, '\0') + "\x01vorbis" + std::string(30, '\0');

// Binary mode and no call to json(): a clip's bytes must reach the disk unchanged, even one that
// happens to equal a quote.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(Clips, AClipMustDecodeAndWhatIsWrongIsSaid) {
    struct Case {
        std::string bytes;
        std::optional<std::string> says;
    };
    const std::string clip = wavClip("\x80\x90\xa0");
    // The cut clips come from a good one of 47 bytes. Without its last 2 bytes, "data" still
    // promises 3 samples but holds 1. The first 12 bytes end right after "WAVE", before any chunk.
    // The first 30 stop 10 bytes into the 16 of "fmt ".
    const Case cases[] = {
        {clip, std::nullopt},
        {kOggClip, std::nullopt},
        {"", "the file is empty"},
        {"ID3 not a clip at all", "neither a WAV file"},
        {wavClip(""), "it holds no sound (its \"data\" chunk is empty)"},
        {clip.substr(0, clip.size() - 2), "its \"data\" chunk runs past the end of the file"},
        {clip.substr(0, 12), "it has no \"fmt \" chunk"},
        {clip.substr(0, 30), "its \"fmt \" chunk runs past the end of the file"},
        {"OggS" + std::string(60, 'x'), "an Ogg file without a Vorbis stream"},
    };
    for (const Case& c : cases) {
        const auto problem = engine::clipProblem(c.bytes);
        EXPECT_EQ(problem.has_value(), c.says.has_value()) << problem.value_or("decodes");
        // EXPECT_EQ lets the loop go on after a mismatch, so both must be present before either is
        // read.
        if (problem && c.says) {
            EXPECT_NE(problem->find(*c.says), std::string::npos) << *problem;
        }
    }
}

TEST_F(ContentFolder, AssetNamesAreCheckedUnderTheirFolderWithOrWithoutExtension) {
    writeBytes(dir_ / "audio" / "Horn.ogg", kOggClip);
    writeBytes(dir_ / "audio" / "ui" / "Click.wav", wavClip("\x80"));
    writeBytes(dir_ / "audio" / "Empty.wav", "");
    // The %s is only a marker for the replace below, not a printf conversion. The jingles stay the
    // same in every case and must pass: one in a subfolder without its extension, one with it, and
    // an empty name, which asks for no asset.
    const std::string text =
        "{'objects': [{'name': 'A', 'components': [{'type': 'IoSpeaker', 'clip': '%s', "
        "'jingles': ['ui/Click', 'Horn.ogg', '']}]}]}";
    engine::SceneLoadOptions options;
    options.contentDir = dir_;
    auto problemsWith = [&](const std::string& clip) {
        // Each call fills in a fresh copy, so the marker is still there for the next one.
        std::string t = text;
        t.replace(t.find("%s"), 2, clip);
        engine::Engine engine;
        return engine::describe(
            engine::loadScene(engine, iotest::json(t), "T", "t.json", options).problems);
    };
    EXPECT_EQ(problemsWith("Horn"), "");
    EXPECT_EQ(problemsWith("Hron"),
              "t.json:1:65: A: IoSpeaker.clip: no asset 'Hron' in content/audio/ (a file Hron or "
              "Hron.*)");
    EXPECT_EQ(problemsWith("../scenes.json"),
              "t.json:1:65: A: IoSpeaker.clip: no asset '../scenes.json' in content/audio/ (a file "
              "../scenes.json or ../scenes.json.*)");
    EXPECT_EQ(problemsWith("Empty"),
              "t.json:1:65: A: IoSpeaker.clip: the clip content/audio/Empty.wav can't be played: "
              "the file is empty");
    // This comes last because the cases above need the files. A missing folder gets a message of
    // its own, not the one for a missing asset.
    fs::remove_all(dir_ / "audio");
    EXPECT_NE(
        problemsWith("Horn").find("names an asset in content/audio/, but there is no such folder"),
        std::string::npos);
}

// A missing model is the validator's problem; the game plays on and draws the shape's solid.
TEST_F(ContentFolder, AShapesModelMustBeAFileUnderModelsWhenValidating) {
    fs::create_directories(dir_ / "models");
    // The four bytes are no complete model, yet 'tyre' gives no problem below: what counts here is
    // that a file of that name exists.
    writeBytes(dir_ / "models" / "tyre.glb", "glTF");
    auto problemsWith = [&](const std::string& model, bool validating) {
        engine::SceneLoadOptions options;
        options.contentDir = dir_;
        options.validating = validating;
        engine::Engine engine;
        const std::string text =
            "{'objects': [{'name': 'A', 'components': [{'type': 'Shape', 'model': '" + model +
            "'}]}]}";
        return engine::describe(
            engine::loadScene(engine, iotest::json(text), "T", "t.json", options).problems);
    };
    EXPECT_EQ(problemsWith("tyre", true), "");
    EXPECT_EQ(problemsWith("", true), "") << "no model: the solid";
    EXPECT_EQ(problemsWith("tyer", true),
              "t.json:1:61: A: Shape.model: no asset 'tyer' in content/models/ (a file tyer or "
              "tyer.*)");
    // The same wrong name as above, but loaded as the game does it, gives no problem.
    EXPECT_EQ(problemsWith("tyer", false), "");
    write("scenes/Yard.json",
          "{'objects': [{'name': 'A', 'components': [{'type': 'Shape', "
          "'model': 'tyer'}]}]}");
    // validating is left at its default here, and validateSceneFile must still report the missing
    // model.
    engine::SceneLoadOptions options;
    options.contentDir = dir_;
    const std::string said =
        engine::describe(engine::validateSceneFile(dir_ / "scenes" / "Yard.json", options));
    EXPECT_NE(said.find("Shape.model: no asset 'tyer'"), std::string::npos) << said;
}

TEST_F(ContentFolder, TheContentFolderIsTheGivenOneThenTheEnvironmentsThenTheSourceTree) {
    write("scenes.json", "{'playOrder': ['Intro']}");
    EXPECT_EQ(engine::findContentDir(dir_), dir_);
    // The folder exists but holds no scenes.json, and is refused.
    EXPECT_THROW(engine::findContentDir(dir_ / "scenes"), engine::Error);

    const char* before = std::getenv("TRUCKCITY_CONTENT");
    // The text is copied because setenv may invalidate what getenv returned. After this, before
    // only tells whether the variable was set at all, which an empty copy couldn't.
    const std::string saved = before ? before : "";
    setenv("TRUCKCITY_CONTENT", dir_.c_str(), 1);
    EXPECT_EQ(engine::findContentDir(), dir_);
    setenv("TRUCKCITY_CONTENT", (dir_ / "nothing").c_str(), 1);
    // A wrong path in the variable is an error; it doesn't fall back to the source tree.
    EXPECT_THROW(engine::findContentDir(), engine::Error);
    unsetenv("TRUCKCITY_CONTENT");
    EXPECT_TRUE(fs::exists(engine::findContentDir() / "scenes.json"));
    // The environment is shared by the whole process, so later tests must find it as it was. If
    // the variable wasn't set, the unsetenv above has already restored that.
    if (before) setenv("TRUCKCITY_CONTENT", saved.c_str(), 1);
}

}  // namespace
