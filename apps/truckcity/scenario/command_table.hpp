#pragma once
// The scenario language's commands, each written as the pattern a README would show:
//
//     table.add("expect store KEY = V", ...);
//     table.add("call Class.Operation [N]", ...);
//
// In a pattern, a word that names a placeholder (PATH, N, X, "T", ...; see kindOf in
// command_table.cpp) takes a word of that kind, `a|b` takes one of the choices, `[N]` is an
// optional last word and any other word must be written as it stands. The table checks the
// shape of every line before a file runs, so a malformed file runs nothing.

#include <functional>
#include <string>
#include <vector>

#include "apps/truckcity/scenario/script.hpp"

namespace scenario {

class Session;

// The words of a matched line that the pattern leaves open, in order: placeholders and
// choices, not the words written as they stand. For `expect store KEY = V`, [0] is KEY and
// [1] is V.
class Args {
public:
    Args(const Line& line, std::vector<std::size_t> words)
        : line_(line), words_(std::move(words)) {}
    const std::string& operator[](std::size_t i) const { return line_.word(words_.at(i)); }
    std::size_t size() const { return words_.size(); }
    bool has(std::size_t i) const { return i < words_.size(); }
    int integer(std::size_t i) const;
    double number(std::size_t i) const;
    const Line& line() const { return line_; }

private:
    const Line& line_;
    std::vector<std::size_t> words_;
};

using CommandRun = std::function<void(Session&, const Args&)>;

class CommandTable {
public:
    void add(const std::string& pattern, CommandRun run);

    struct Match {
        const CommandRun* run;
        std::vector<std::size_t> argumentWords;  // for Args
    };
    // Throws LineError for an unknown command or a line of the wrong shape, saying which
    // shapes the command takes.
    Match match(const Line& line) const;

    // Every pattern, in the order added, for the usage text.
    std::vector<std::string> patterns() const;

private:
    struct Slot {
        enum class Kind {
            Literal,
            Choice,
            Word,
            Path,
            Member,
            Int,
            Number,
            Text
        } kind = Kind::Literal;
        std::vector<std::string> choices;  // Literal: one; Choice: several
        bool optional = false;
    };
    struct Form {
        std::string pattern;
        std::vector<Slot> slots;
        std::size_t literalPrefix = 0;  // the command's own words
        CommandRun run;
    };
    static bool slotFits(const Slot& slot, const Word& word);
    static bool fits(const Form& form, const Line& line);
    static void checkPaths(const Form& form, const Line& line);
    static std::size_t sharedPrefix(const Form& form, const Line& line);

    std::vector<Form> forms_;
};

}  // namespace scenario
