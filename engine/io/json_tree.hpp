#pragma once
// The scene reader's view of a JSON text. nlohmann-json does the parsing; what it builds is
// this small tree, whose every value remembers the line and column it was written at, so that
// a problem found long after parsing (a reference to nowhere) can still point at its line.
//
// The reader never trusts its input: nesting deeper than kMaxJsonDepth stops it with an
// error, a key written twice in one object is reported, and a syntax error says where it is.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

struct JsonValue {
    enum class Type : std::uint8_t { Null, Bool, Int, Float, String, Array, Object };

    Type type = Type::Null;
    bool boolean = false;
    std::int64_t integer = 0;         // for Int
    double number = 0;                // for Int and Float
    std::string text;                 // for String
    std::vector<JsonValue> items;     // for Array
    std::vector<JsonMember> members;  // for Object, in the order of the file
    int line = 0, column = 0;         // where it was written, 1-based

    bool isNull() const { return type == Type::Null; }
    bool isNumber() const { return type == Type::Int || type == Type::Float; }
    bool isString() const { return type == Type::String; }
    bool isArray() const { return type == Type::Array; }
    bool isObject() const { return type == Type::Object; }
    // The member named `key` of an object, or nullptr.
    const JsonValue* find(std::string_view key) const;
    // "a string", "a list", ... for messages.
    const char* describe() const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

struct JsonIssue {
    int line = 0, column = 0;
    std::string message;
};

struct JsonDocument {
    JsonValue root;
    bool parsed = false;            // false after a syntax error: `root` is then unusable
    std::vector<JsonIssue> issues;  // the syntax error, or keys written twice
};

inline constexpr int kMaxJsonDepth = 128;

JsonDocument readJson(std::string_view text);

}  // namespace engine
