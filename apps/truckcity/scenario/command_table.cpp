/*
 * Turns command patterns into lists of slots and finds the one that a line of a scenario fits. add
 * sorts each word of a pattern into a kind; match tries the forms in the order added and returns
 * the handler with the positions of the open words, which Args then reads by index. When no form
 * fits, the number of leading command words shared with the line decides whether the error names
 * an unknown command or lists the expected shapes.
 */
#include "apps/truckcity/scenario/command_table.hpp"

#include <algorithm>
#include <sstream>

#include "apps/truckcity/scenario/object_path.hpp"
#include "apps/truckcity/scenario/outcome.hpp"
#include "apps/truckcity/scenario/values.hpp"

namespace scenario {

// A word that isn't a whole number reads as 0, so this is meant for slots that match has already
// checked as such. An index past the open words throws; ask has(i) first for an optional one.
int Args::integer(std::size_t i) const {
    return parseInt((*this)[i]).value_or(0);
}
double Args::number(std::size_t i) const {
    return parseNumber((*this)[i]).value_or(0);
}

namespace {

// The placeholders that patterns use, by the kind of word they take.
bool isOneOf(const std::string& word, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return word == n; });
}

// "on|off" gives "on" and "off". A separator at the very end adds no empty part.
std::vector<std::string> splitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

}  // namespace

void CommandTable::add(const std::string& pattern, CommandRun run) {
    Form form;
    form.pattern = pattern;
    form.run = std::move(run);
    bool commandWords = true;
    std::istringstream in(pattern);
    for (std::string token; in >> token;) {
        Slot slot;
        // The brackets come off before the word is classified, so [N] becomes an optional whole
        // number. The size test leaves a bare [] as a literal.
        if (token.size() > 2 && token.front() == '[' && token.back() == ']') {
            slot.optional = true;
            token = token.substr(1, token.size() - 2);
        }
        // The known names are tried first, then the bar, and what remains is a literal. A new
        // placeholder must therefore be added to one of these lists, or lines would have to spell
        // its name out.
        if (isOneOf(token, {"N", "MB", "STEPS"})) {
            slot.kind = Slot::Kind::Int;
        } else if (isOneOf(token, {"X", "Y", "Z", "S", "V", "YAW"})) {
            slot.kind = Slot::Kind::Number;
        } else if (isOneOf(token, {"\"T\"", "\"TEXT\"", "\"URL\"", "VALUE"})) {
            slot.kind = Slot::Kind::Text;
        } else if (isOneOf(token, {"PATH", "PATH2"})) {
            slot.kind = Slot::Kind::Path;
        } else if (isOneOf(token, {"PATH.field", "Class.field"})) {
            slot.kind = Slot::Kind::Member;
        } else if (isOneOf(token, {"Class", "Class.Operation", "NAME", "KEY", "SCENE", "TAG",
                                   "SUBJECT", "CALL"})) {
            slot.kind = Slot::Kind::Word;
        } else if (token.find('|') != std::string::npos) {
            slot.kind = Slot::Kind::Choice;
            slot.choices = splitOn(token, '|');
        } else {
            slot.kind = Slot::Kind::Literal;
            slot.choices = {token};
        }
        // Only the literals before the first open word count: "expect store KEY = V" has a prefix
        // of 2, and the "=" after KEY isn't part of it.
        if (slot.kind != Slot::Kind::Literal) commandWords = false;
        if (commandWords) ++form.literalPrefix;
        form.slots.push_back(std::move(slot));
    }
    forms_.push_back(std::move(form));
}

// Quotes matter here: a quoted word never passes as a command word, a choice or a number, so "5"
// in quotes fits a text slot but not N. An empty word fits only a text slot.
bool CommandTable::slotFits(const Slot& slot, const Word& word) {
    switch (slot.kind) {
        case Slot::Kind::Literal:
        case Slot::Kind::Choice:
            return !word.quoted && std::find(slot.choices.begin(), slot.choices.end(), word.text) !=
                                       slot.choices.end();
        case Slot::Kind::Word:
        case Slot::Kind::Path:
        case Slot::Kind::Member:
            return !word.text.empty();
        case Slot::Kind::Int:
            return !word.quoted && parseInt(word.text).has_value();
        case Slot::Kind::Number:
            return !word.quoted && parseNumber(word.text).has_value();
        case Slot::Kind::Text:
            return true;
    }
    return false;
}

// Words and slots are paired by position, so an optional slot works only at the end of a pattern.
// "call Class.Operation [N]" requires two words and takes at most three.
bool CommandTable::fits(const Form& form, const Line& line) {
    std::size_t required = 0;
    for (const Slot& s : form.slots) required += s.optional ? 0 : 1;
    if (line.size() < required || line.size() > form.slots.size()) return false;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (!slotFits(form.slots[i], line.words[i])) return false;
    return true;
}

// How many of the command's own words the line spells as the form does.
std::size_t CommandTable::sharedPrefix(const Form& form, const Line& line) {
    std::size_t n = 0;
    while (n < form.literalPrefix && n < line.size() && slotFits(form.slots[n], line.words[n])) ++n;
    return n;
}

// A path that can't be read is a malformed line, found before the file runs.
void CommandTable::checkPaths(const Form& form, const Line& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::string& word = line.word(i);
        // The parsed result is dropped; the call is made for the error it raises on a bad path.
        // The word "none" is let through as a path that names no object.
        if (form.slots[i].kind == Slot::Kind::Path && word != "none") parseObjectPath(word);
        if (form.slots[i].kind == Slot::Kind::Member) parseMemberPath(word);
    }
}

CommandTable::Match CommandTable::match(const Line& line) const {
    std::size_t best = 0;
    for (const Form& form : forms_) {
        // The first form that fits wins, so where two patterns could take the same line, the one
        // added earlier gets it.
        if (fits(form, line)) {
            checkPaths(form, line);
            // For "expect store KEY = V" these are positions 2 and 4, which the handler sees as
            // arguments 0 and 1.
            std::vector<std::size_t> open;
            for (std::size_t i = 0; i < line.size(); ++i)
                if (form.slots[i].kind != Slot::Kind::Literal) open.push_back(i);
            // The pointer leads into forms_, and adding another command may move those entries, so
            // a Match must not be kept across a call of add.
            return {&form.run, std::move(open)};
        }
        best = std::max(best, sharedPrefix(form, line));
    }
    if (best == 0) throw LineError("unknown command '" + line.word(0) + "'");
    // Offer the forms that share the most command words with the line.
    std::vector<std::string> shapes;
    bool fullCommand = false;
    for (const Form& form : forms_) {
        if (sharedPrefix(form, line) != best) continue;
        shapes.push_back(form.pattern);
        // True when the line has spelled out all the command words of some form, which means that
        // its arguments are what is wrong.
        fullCommand = fullCommand || best == form.literalPrefix;
    }
    if (!fullCommand) {
        std::string words;
        // Quotes the line up to and including the first word that doesn't fit: with "expect"
        // shared and "stroe" next, the message names 'expect stroe'. A line that simply stops
        // early has no such word and gets the list of shapes instead.
        for (std::size_t i = 0; i <= best && i < line.size(); ++i)
            words += (i ? " " : "") + line.word(i);
        if (best < line.size()) throw LineError("unknown command '" + words + "'");
    }
    std::string expected;
    // Joins the shapes as "A", "A or B" or "A, B or C".
    for (std::size_t i = 0; i < shapes.size(); ++i)
        expected += (i == 0 ? "" : i + 1 == shapes.size() ? " or " : ", ") + shapes[i];
    throw LineError("expected " + expected + ", got " + line.source);
}

std::vector<std::string> CommandTable::patterns() const {
    std::vector<std::string> out;
    for (const Form& f : forms_) out.push_back(f.pattern);
    return out;
}

}  // namespace scenario
