// Replay files: what is written comes back exactly, and a file that is cut, damaged or made
// by another game is refused at the line where it breaks, before anything is played.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

#include "apps/truckcity/replay/content_hash.hpp"
#include "apps/truckcity/replay/replay_command.hpp"
#include "apps/truckcity/replay/replay_file.hpp"
#include "apps/truckcity/replay/replay_folder.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "apps/truckcity/version.hpp"
#include "engine/io/content_scenes.hpp"

namespace {

using app::ReplayEvent;
using engine::InputKind;

// Values that a careless round trip would change: the largest 64-bit seed, a negative integer, a
// float with no exact decimal form in binary, and a key with a space in it. ReplayMismatch repeats
// the version and the content hash as literals, so change them together.
app::ReplayHeader header() {
    app::ReplayHeader h;
    h.version = "1.2.3";
    h.contentHash = "00112233aabbccdd";
    h.seed = 18446744073709551615ull;
    h.framesPerSecond = 60;
    h.reachability = 1;
    h.memoryMB = 2048;
    h.levelNo = 4;
    h.truckIndex = 2;
    h.store = {{"TotalCash", std::int32_t{-7}}, {"Muics", 0.1f}, {"odd key", std::int32_t{1}}};
    return h;
}

// Leaves the event's kind at its default, which stands for player input here; events() sets the
// kind itself for the load and the mark.
ReplayEvent input(std::uint64_t frame, InputKind kind, std::string object, float value = 0) {
    ReplayEvent e;
    e.frame = frame;
    e.input = kind;
    e.object = std::move(object);
    e.value = value;
    return e;
}

// 100 events over two objects, a load and a mark: more than one block of checked lines.
std::vector<ReplayEvent> events() {
    // Frames never go backwards: the load comes first, the inputs follow at 0, 3, 6 and so on to
    // 297, and the mark is at 300. Odd inputs hold with values in sevenths, most of which have no
    // exact binary form, and the object names contain a space escape, a slash and a number sign,
    // so that the file's own escaping is tried too.
    std::vector<ReplayEvent> list;
    ReplayEvent load;
    load.kind = ReplayEvent::Kind::Load;
    load.scene = "GamePlay";
    load.levelNo = 3;
    load.truckIndex = 1;
    list.push_back(load);
    for (int i = 0; i < 100; ++i)
        list.push_back(input(std::uint64_t{3} * i, i % 2 ? InputKind::Hold : InputKind::Press,
                             i % 2 ? "GamePlay:Canvas/Pedals/Throttle" : "(whole%20run):Ad/OK#1",
                             i % 2 ? static_cast<float>(i) / 7 : 0));
    ReplayEvent mark;
    mark.kind = ReplayEvent::Kind::Mark;
    mark.frame = 300;
    mark.text = "level 4 end completed";
    list.push_back(mark);
    return list;
}

// Each test gets its own directory and one replay file in it. write makes a good file, while text
// and rewrite let a test take its bytes, spoil them and put them back.
class ReplayFile : public ::testing::Test {
protected:
    // The writer is destroyed on return, so callers read the file only after it is done with. The
    // 321 frames run past the last event, at frame 300.
    std::filesystem::path write() {
        app::ReplayWriter writer(file, header());
        for (const ReplayEvent& e : events()) writer.add(e);
        writer.finish(321, 0x50938600b1640231ull);
        return file;
    }
    std::string text() {
        // Binary here and in rewrite, so that no line ending is translated and only the intended
        // damage reaches the reader.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void rewrite(const std::string& t) { std::ofstream(file, std::ios::binary) << t; }

    // Must stay above file, whose initializer uses it: members are initialized in the order they
    // are declared.
    app::TemporaryDirectory dir;
    std::filesystem::path file = dir.path() / "run.replay";
};

TEST_F(ReplayFile, WhatIsWrittenIsReadBackExactly) {
    write();
    app::Replay r;
    ASSERT_EQ(app::readReplay(file, r), std::nullopt);
    const app::ReplayHeader h = header();
    EXPECT_EQ(r.header.version, h.version);
    EXPECT_EQ(r.header.contentHash, h.contentHash);
    EXPECT_EQ(r.header.seed, h.seed);
    EXPECT_EQ(r.header.framesPerSecond, 60);
    EXPECT_EQ(r.header.reachability, 1);
    EXPECT_EQ(r.header.memoryMB, 2048);
    EXPECT_EQ(r.header.levelNo, 4);
    EXPECT_EQ(r.header.truckIndex, 2);
    ASSERT_EQ(r.header.store.size(), 3u);
    // std::get throws if the value came back as an integer, so this checks the stored type as well
    // as the number.
    EXPECT_EQ(std::get<float>(r.header.store[1].value), 0.1f);
    EXPECT_EQ(r.header.store[2].key, "odd key");
    const std::vector<ReplayEvent> want = events();
    // Stops the test on a wrong count, since the loop indexes both lists by the same i.
    ASSERT_EQ(r.events.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(r.events[i].kind, want[i].kind) << i;
        EXPECT_EQ(r.events[i].frame, want[i].frame) << i;
        EXPECT_EQ(r.events[i].object, want[i].object) << i;
        EXPECT_EQ(r.events[i].value, want[i].value) << i;  // every bit of the float
        EXPECT_EQ(r.events[i].text, want[i].text) << i;
    }
    EXPECT_EQ(r.events[0].scene, "GamePlay");
    EXPECT_EQ(r.events[0].levelNo, 3);
    EXPECT_EQ(r.frames, 321u);
    EXPECT_EQ(r.stateHash, 0x50938600b1640231ull);
}

TEST_F(ReplayFile, ABrokenFileIsRefusedWhereItBreaks) {
    // spoil takes the good file's text and returns the damaged one; says is a regular expression
    // that must be found somewhere in the message.
    struct Case {
        const char* what;
        std::function<std::string(std::string)> spoil;
        const char* says;
    };
    const auto lineStart = [](const std::string& t, int line) {
        std::size_t at = 0;
        for (int i = 1; i < line; ++i) at = t.find('\n', at) + 1;
        return at;
    };
    const Case cases[] = {
        {"cut in the middle of a line",
         [](const std::string& t) { return t.substr(0, t.size() - 5); },
         "run.replay:.*: the file is cut short"},
        {"cut after a whole line, its end missing",
         [&](const std::string& t) { return t.substr(0, lineStart(t, 100)); },
         "run.replay:99: the file is cut short"},
        {"a digit changed in the second block",
         [&](std::string t) {
             const std::size_t at = lineStart(t, 80);
             // Picks a character that differs from the one there, so the text changes whatever the
             // line starts with.
             t[at] = t[at] == '3' ? '4' : '3';
             return t;
         },
         "run.replay:([0-9]+): the file is damaged in lines 66 to \\1 "},
        {"a line lost",
         [&](std::string t) {
             const std::size_t at = lineStart(t, 20);
             return t.erase(at, t.find('\n', at) + 1 - at);
         },
         "the file is damaged in lines 1 to 64"},
        {"empty", [](const std::string&) { return std::string(); }, "is empty: it is no replay"},
        {"another kind of file", [](const std::string&) { return std::string("{\"a\": 1}\n"); },
         "run.replay:1: this is no Truck City replay"},
        {"a later format",
         [](std::string t) { return t.replace(0, t.find('\n'), "truckcity replay 2"); },
         "run.replay:1: a replay of format 2; this game reads format 1"},
    };
    for (const Case& c : cases) {
        // Written afresh for every case, so that one case's damage doesn't carry over into the
        // next.
        write();
        rewrite(c.spoil(text()));
        app::Replay r;
        const auto problem = app::readReplay(file, r);
        // Must stop here if the file was accepted, since the next line reads the message out of
        // the optional.
        ASSERT_TRUE(problem.has_value()) << c.what;
        EXPECT_TRUE(std::regex_search(*problem, std::regex(c.says))) << c.what << ": " << *problem;
    }
}

// Equal version and content give no message. The other two calls change one of them at a time, so
// each message is checked on its own.
TEST(ReplayMismatch, NamesBothVersionsOrBothContents) {
    const app::ReplayHeader h = header();
    EXPECT_EQ(app::replayMismatch(h, "1.2.3", "00112233aabbccdd"), std::nullopt);
    EXPECT_EQ(app::replayMismatch(h, "1.3.0", "00112233aabbccdd"),
              "the replay was made by version 1.2.3; this game is version 1.3.0");
    EXPECT_EQ(app::replayMismatch(h, "1.2.3", "ffffffffffffffff"),
              "the replay was made on content 00112233aabbccdd; this game's content is "
              "ffffffffffffffff");
}

}  // namespace

namespace {

// The command, on files this game did not make or that hold no run.
TEST(ReplayCommand, RefusesAnotherGameAndKeepsAGivenStore) {
    app::TemporaryDirectory dir;
    const auto file = dir.path() / "other.replay";
    app::ReplayHeader h = header();
    // The hash of the content actually found, so that the version is the only thing left to
    // differ.
    h.contentHash = app::contentHash(engine::findContentDir({}));
    {
        // The inner scope destroys the writer before the command opens the file.
        app::ReplayWriter writer(file, h);
        writer.finish(0, 0);
    }
    std::ostringstream out, err;
    EXPECT_EQ(runReplayCommand({file.string()}, out, err), 1);
    EXPECT_NE(
        err.str().find("made by version 1.2.3; this game is version " + std::string(app::kVersion)),
        std::string::npos)
        << err.str();

    const auto store = dir.path() / "progress.db";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the command looks at it.
    std::ofstream(store) << "a player's progress";
    // With version and content now both matching, the refusal below can only be about the store.
    // It returns 2, where the mismatch above returned 1.
    h.version = app::kVersion;
    {
        app::ReplayWriter writer(file, h);
        writer.finish(0, 0);
    }
    // Empties the stream, so that the next search can't find its words in the earlier message.
    err.str("");
    EXPECT_EQ(runReplayCommand({file.string(), "--store", store.string()}, out, err), 2);
    EXPECT_NE(err.str().find("already holds saved progress"), std::string::npos) << err.str();
    std::ifstream kept(store);
    // Refusing isn't enough: the file must still hold the same text, neither emptied nor replaced.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a player's progress");
}

}  // namespace

namespace {

TEST(ReplayFolder, KeepsTheLastTenRunsAndNothingElseGoes) {
    app::TemporaryDirectory dir;
    const auto folder = dir.path() / "replays";
    std::filesystem::create_directories(folder);
    // Twelve runs, from day 10 to day 21. Making room for a tenth leaves nine, so days 10, 11 and
    // 12 go and day 13 is the oldest left.
    for (int day = 10; day < 22; ++day)
        std::ofstream(folder / ("run-202612" + std::to_string(day) + "-120000.replay")) << "x";
    std::ofstream(folder / "notes.txt") << "the player's own";
    const auto next = app::nextReplayFile(folder);
    // The call only chooses a name and clears space; the new file isn't created yet, which is why
    // it is missing from the count below.
    EXPECT_FALSE(std::filesystem::exists(next));
    EXPECT_EQ(next.extension(), ".replay");
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        left.push_back(e.path().filename().string());
    // A directory is listed in no particular order. Sorted, "notes.txt" comes before every "run-"
    // name, and the runs follow by date.
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), 10u);  // nine runs, with the new one ten, and the notes
    EXPECT_EQ(left.front(), "notes.txt");
    EXPECT_EQ(left[1], "run-20261213-120000.replay");  // the three oldest went
}

}  // namespace
