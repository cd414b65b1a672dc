// The JSON reader under the scene loader: where values sit in the file, and what it refuses.

#include <gtest/gtest.h>

#include "engine/io/json_tree.hpp"

namespace {

TEST(JsonTree, ValuesRememberTheirLineAndColumn) {
    const auto doc =
        engine::readJson("{\n  \"a\": [1,\n        \"two\"],\n  \"b\": {\"c\": true}\n}");
    ASSERT_TRUE(doc.parsed);
    const engine::JsonValue* a = doc.root.find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::make_pair(a->line, a->column), std::make_pair(2, 3));  // at its key
    EXPECT_EQ(std::make_pair(a->items[0].line, a->items[0].column), std::make_pair(2, 9));
    EXPECT_EQ(std::make_pair(a->items[1].line, a->items[1].column), std::make_pair(3, 9));
    const engine::JsonValue* c = doc.root.find("b")->find("c");
    // Column 9 is where the key "c" starts; its value true starts at column 14.
    EXPECT_EQ(std::make_pair(c->line, c->column), std::make_pair(4, 9));
    EXPECT_TRUE(c->boolean);
}

TEST(JsonTree, KeepsNumbersWholeOrNot) {
    const auto doc = engine::readJson("[3, -4, 2.0, 1e3, 18446744073709551615]");
    ASSERT_TRUE(doc.parsed);
    const auto& v = doc.root.items;
    EXPECT_EQ(v[0].type, engine::JsonValue::Type::Int);
    EXPECT_EQ(v[1].integer, -4);
    // The decimal point makes 2.0 a Float although its value is whole.
    EXPECT_EQ(v[2].type, engine::JsonValue::Type::Float);
    EXPECT_EQ(v[3].number, 1000.0);
    // This is 2 to the power 64, minus 1, which a signed 64-bit integer can't hold. It is kept as
    // a Float, neither wrapped nor refused.
    EXPECT_EQ(v[4].type, engine::JsonValue::Type::Float);  // past the largest whole number
}

TEST(JsonTree, RefusesNestingDeeperThanAnySceneNeeds) {
    // The brackets balance, so the depth is the only thing wrong with this text.
    const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
    const auto doc = engine::readJson(deep);
    EXPECT_FALSE(doc.parsed);
    ASSERT_EQ(doc.issues.size(), 1u);
    // All brackets are on one line, so the column equals the depth: reading stops at the first
    // bracket past the limit, with one issue and not one for each level.
    EXPECT_EQ(doc.issues[0].column, engine::kMaxJsonDepth + 1);
    EXPECT_NE(doc.issues[0].message.find("nested deeper than 128 levels"), std::string::npos);

    // Exactly the limit is still accepted.
    const std::string fits =
        std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
    EXPECT_TRUE(engine::readJson(fits).parsed);
}

TEST(JsonTree, ShowsUnprintableBytesOfADamagedFileEscaped) {
    // The bytes sit in three places: where a value should start, inside a string as invalid UTF-8,
    // and in a key that appears twice. A terminal could obey the escape sequence in that key if a
    // message repeated it raw.
    for (const std::string& text : {std::string("{\"a\": \x01}"), std::string("{\"a\": \"\xff\"}"),
                                    std::string("{\"a\x1b[2J\": 1, \"a\x1b[2J\": 2}")}) {
        const auto doc = engine::readJson(text);
        // Stops here if nothing was reported, since issues[0] is read next.
        ASSERT_FALSE(doc.issues.empty());
        for (unsigned char ch : doc.issues[0].message)
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << doc.issues[0].message;
    }
}

}  // namespace
