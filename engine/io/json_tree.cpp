#include "engine/io/json_tree.hpp"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/text.hpp"

namespace engine {

const JsonValue* JsonValue::find(std::string_view key) const {
    for (const JsonMember& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

const char* JsonValue::describe() const {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a boolean";
        case Type::Int:
            return "a whole number";
        case Type::Float:
            return "a number";
        case Type::String:
            return "a string";
        case Type::Array:
            return "a list";
        case Type::Object:
            return "an object";
    }
    return "?";
}

namespace {

// Walks the text for nlohmann's parser and keeps count of how far it has read, which is the
// only way to learn where in the file each parsed value sits.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char* base, std::size_t* consumed)
        : at_(at), base_(base), consumed_(consumed) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        ++at_;
        *consumed_ = static_cast<std::size_t>(at_ - base_);
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& o) const { return at_ == o.at_; }
    bool operator!=(const CountingIterator& o) const { return at_ != o.at_; }

private:
    const char* at_;
    const char* base_;
    std::size_t* consumed_;
};

// Byte offsets to 1-based lines and columns.
class LineMap {
public:
    explicit LineMap(std::string_view text) : size_(text.size()) {
        starts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') starts_.push_back(i + 1);
    }
    std::pair<int, int> at(std::size_t offset) const {
        offset = std::min(offset, size_);
        auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
        const auto line = static_cast<std::size_t>(it - starts_.begin());
        return {static_cast<int>(line), static_cast<int>(offset - starts_[line - 1] + 1)};
    }

private:
    std::vector<std::size_t> starts_;
    std::size_t size_;
};

// Unprintable bytes of a damaged file would garble a terminal; they are shown as \xNN. What a
// message quotes from the file (a key, the token a syntax error stopped at) is cut short: one
// unclosed string can run to the end of a file of megabytes.
constexpr std::size_t kLongestQuote = 60;

std::string printable(std::string_view s, std::size_t longest = std::string_view::npos) {
    std::string out;
    for (unsigned char c : s.substr(0, longest)) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += formatted("\\x%02x", c);
        }
    }
    if (s.size() > longest) out += "...";
    return out;
}

// nlohmann's message starts with its own error code and position; ours says the position.
std::string withoutPrefix(const std::string& what) {
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    const std::string message = colon == std::string::npos ? what : what.substr(colon + 2);
    // "...; last read: '<token>'": the token can be the rest of the file.
    const std::size_t lastRead = message.find("; last read: ");
    if (lastRead == std::string::npos) return printable(message);
    return printable(message.substr(0, lastRead)) +
           "; last read: " + printable(message.substr(lastRead + 13), kLongestQuote);
}

class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    TreeBuilder(std::string_view text, const std::size_t& consumed, JsonDocument& doc)
        : text_(text), lines_(text), consumed_(consumed), doc_(doc) {}

    bool null() override { return keep(JsonValue{}); }
    bool boolean(bool v) override {
        JsonValue j;
        j.type = JsonValue::Type::Bool;
        j.boolean = v;
        return keep(std::move(j));
    }
    bool number_integer(number_integer_t v) override {
        JsonValue j;
        j.type = JsonValue::Type::Int;
        j.integer = v;
        j.number = static_cast<double>(v);
        return keep(std::move(j));
    }
    bool number_unsigned(number_unsigned_t v) override {
        JsonValue j;
        if (v <= static_cast<number_unsigned_t>(INT64_MAX)) {
            j.type = JsonValue::Type::Int;
            j.integer = static_cast<std::int64_t>(v);
        } else {
            j.type = JsonValue::Type::Float;
        }
        j.number = static_cast<double>(v);
        return keep(std::move(j));
    }
    bool number_float(number_float_t v, const string_t&) override {
        JsonValue j;
        j.type = JsonValue::Type::Float;
        j.number = v;
        return keep(std::move(j));
    }
    bool string(string_t& v) override {
        JsonValue j;
        j.type = JsonValue::Type::String;
        j.text = std::move(v);
        return keep(std::move(j));
    }
    bool binary(binary_t&) override { return keep(JsonValue{}); }

    bool keep(JsonValue v) {
        place(std::move(v));
        return true;
    }

    bool start_object(std::size_t) override { return open(JsonValue::Type::Object); }
    bool start_array(std::size_t) override { return open(JsonValue::Type::Array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override {
        const JsonValue& object = *stack_.back();
        // The key's closing quote was the last byte read: its opening quote is before it.
        const std::size_t end = consumed_;
        const std::size_t start = end >= k.size() + 2 ? end - k.size() - 2 : 0;
        std::tie(keyLine_, keyColumn_) = lines_.at(start);
        // Both copies stay in the tree; the load is refused anyway, with this message.
        if (object.find(k) != nullptr)
            doc_.issues.push_back(
                {keyLine_, keyColumn_,
                 "key '" + printable(k, kLongestQuote) + "' is written twice in one object"});
        pendingKey_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        auto [line, column] = lines_.at(position > 0 ? position - 1 : 0);
        doc_.issues.push_back({line, column, withoutPrefix(ex.what())});
        return false;
    }

private:
    // Where the scalar just read inside a list began: back from the last byte read, past the
    // byte the parser reads after a number, to the token's first byte.
    std::pair<int, int> valuePosition() const {
        std::size_t p = consumed_ > 0 ? consumed_ - 1 : 0;
        auto separator = [](char c) {
            return std::string_view(" \t\r\n,]}").find(c) != std::string_view::npos;
        };
        while (p > 0 && p < text_.size() && separator(text_[p])) --p;
        if (p >= text_.size()) return lines_.at(p);
        if (text_[p] == '"') {
            for (std::size_t q = p; q-- > 0;)
                if (text_[q] == '"' && !escaped(q)) return lines_.at(q);
            return lines_.at(0);
        }
        while (p > 0 && !separator(text_[p - 1]) && text_[p - 1] != '[' && text_[p - 1] != ':') --p;
        return lines_.at(p);
    }

    bool escaped(std::size_t quote) const {
        std::size_t slashes = 0;
        while (quote > slashes && text_[quote - slashes - 1] == '\\') ++slashes;
        return slashes % 2 == 1;
    }

    // Puts a value where the parser is and returns it where it now lives.
    JsonValue* place(JsonValue v) {
        if (stack_.empty()) {
            std::tie(v.line, v.column) = valuePosition();
            doc_.root = std::move(v);
            return &doc_.root;
        }
        JsonValue& parent = *stack_.back();
        if (parent.type == JsonValue::Type::Object) {
            v.line = keyLine_;
            v.column = keyColumn_;
            parent.members.push_back({std::move(pendingKey_), std::move(v)});
            return &parent.members.back().value;
        }
        std::tie(v.line, v.column) = valuePosition();
        parent.items.push_back(std::move(v));
        return &parent.items.back();
    }

    bool open(JsonValue::Type type) {
        if (stack_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            auto [line, column] = lines_.at(consumed_ > 0 ? consumed_ - 1 : 0);
            doc_.issues.push_back({line, column,
                                   "nested deeper than " + std::to_string(kMaxJsonDepth) +
                                       " levels; a scene never needs that many"});
            return false;
        }
        JsonValue v;
        v.type = type;
        const bool member = !stack_.empty() && stack_.back()->type == JsonValue::Type::Object;
        JsonValue* opened = place(std::move(v));
        // The bracket was the last byte read.
        if (!member) std::tie(opened->line, opened->column) = lines_.at(consumed_ - 1);
        stack_.push_back(opened);
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }

    std::string_view text_;
    LineMap lines_;
    const std::size_t& consumed_;
    JsonDocument& doc_;
    std::vector<JsonValue*> stack_;
    std::string pendingKey_;
    int keyLine_ = 0, keyColumn_ = 0;
};

}  // namespace

JsonDocument readJson(std::string_view text) {
    JsonDocument doc;
    std::size_t consumed = 0;
    TreeBuilder builder(text, consumed, doc);
    const char* base = text.data();
    CountingIterator first(base, base, &consumed), last(base + text.size(), base, &consumed);
    doc.parsed =
        nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/false);
    return doc;
}

}  // namespace engine
