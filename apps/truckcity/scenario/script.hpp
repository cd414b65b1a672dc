#pragma once
// A scenario file read into lines of words. One command per line; `#` starts a comment
// (outside a string); words are separated by spaces; a string in double quotes is one word
// and may hold spaces, `#`, and `\"` or `\\`.

#include <optional>
#include <string>
#include <vector>

namespace scenario {

struct Word {
    std::string text;
    bool quoted = false;
};

struct Line {
    int number = 0;  // 1-based, as an editor shows it
    std::vector<Word> words;
    std::string source;  // the line as written, without its comment, for messages and traces

    const std::string& word(std::size_t i) const { return words.at(i).text; }
    std::size_t size() const { return words.size(); }
};

struct ScriptProblem {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Line> lines;               // blank and comment-only lines are left out
    std::optional<ScriptProblem> problem;  // the first line that can't be split into words
};

Script parseScript(const std::string& text);

}  // namespace scenario
