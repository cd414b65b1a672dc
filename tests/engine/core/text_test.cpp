// The shared text helpers: printf's formatting into a string, and the edit distance behind
// every "did you mean ...?".

#include "engine/core/text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Text, FormattedKeepsPrintfsConversionsAndAnyLength) {
    // 12.25 has an exact binary value, so one decimal is a true tie and printf rounds it to the
    // even digit, 12.2 and not 12.3.
    EXPECT_EQ(engine::formatted("level %2d  |%-6s|%7.1f s", 3, "ok", 12.25),
              "level  3  |ok    |   12.2 s");
    EXPECT_EQ(engine::formatted("%016llx", 0x50938600b1640231ull), "50938600b1640231");
    EXPECT_EQ(engine::formatted("%s", ""), "");
    const std::string path(300, 'p');
    // The result has 316 characters, 300 from the path and 16 from the rest, so a short fixed
    // buffer would cut it.
    EXPECT_EQ(engine::formatted("%s/frame-%05d.png", path.c_str(), 7), path + "/frame-00007.png");
}

TEST(Text, EditDistanceCountsASwapOfNeighboursAsOneAndIgnoresCase) {
    struct Case {
        const char* a;
        const char* b;
        std::size_t edits;
    };
    // Plain substitutions would make "Fial" two edits from "Fail"; the swap makes it one. "kitten"
    // needs two replacements and one added letter.
    const Case cases[] = {
        {"Fail", "Fail", 0},       {"Garage", "GARAGE", 0}, {"Fial", "Fail", 1},
        {"--levle", "--level", 1}, {"plya", "play", 1},     {"--stor", "--store", 1},
        {"kitten", "sitting", 3},  {"", "run", 3},          {"abc", "", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::editDistance(c.a, c.b), c.edits) << c.a << " / " << c.b;
        // The distance must not depend on which word comes first.
        EXPECT_EQ(engine::editDistance(c.b, c.a), c.edits) << c.b << " / " << c.a;
    }
}

}  // namespace
