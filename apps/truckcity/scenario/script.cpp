/*
 * Cuts a scenario text into numbered lines of words, ready to be matched to commands. parseScript
 * hands each raw line to splitWords, which fills in the words and the trimmed source or returns a
 * message. Later lines are still split after a bad one, but only the first problem is kept, so
 * callers check `problem` before they use the lines.
 */
#include "apps/truckcity/scenario/script.hpp"

#include <sstream>

namespace scenario {

namespace {

// The carriage return counts as space, so a file with Windows line endings, read in binary, gives
// the same words.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits one line; returns a message when a string is left open or a quote touches a word.
std::optional<std::string> splitWords(const std::string& text, Line& line) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end) {
        if (isSpace(text[i])) {
            ++i;
            continue;
        }
        if (text[i] == '#') {
            // Moving `end` here also keeps the comment out of `source`.
            end = i;
            break;
        }
        Word word;
        if (text[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash; before any other
                // character it stays in the word as written.
                if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
                    word.text += text[i++];
                    continue;
                }
                word.text += c;
            }
            if (!closed) return "expected a closing \" for the string, got the end of the line";
            if (i < text.size() && !isSpace(text[i]) && text[i] != '#')
                return "expected a space after the closing \", got '" + std::string(1, text[i]) +
                       "'";
        } else {
            // A `#` ends a word even without a space before it: `wait 5#x` gives the words `wait`
            // and `5`.
            while (i < text.size() && !isSpace(text[i]) && text[i] != '#') {
                if (text[i] == '"')
                    return "expected a space before the opening \", got '" + word.text + "\"'";
                word.text += text[i++];
            }
        }
        // An empty string `""` gets here too, as a quoted word with no text.
        line.words.push_back(std::move(word));
    }
    std::size_t last = end;
    while (last > 0 && isSpace(text[last - 1])) --last;
    std::size_t first = 0;
    while (first < last && isSpace(text[first])) ++first;
    line.source = text.substr(first, last - first);
    return std::nullopt;
}

}  // namespace

Script parseScript(const std::string& text) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before anything is skipped, so blank and comment lines keep the later numbers
        // right.
        ++number;
        Line line;
        line.number = number;
        if (auto problem = splitWords(raw, line)) {
            if (!script.problem) script.problem = ScriptProblem{number, *problem};
            continue;
        }
        if (!line.words.empty()) script.lines.push_back(std::move(line));
    }
    return script;
}

}  // namespace scenario
