/*
 * Writes and reads the replay's text format. The writer sends each line through line(), which
 * keeps a running check and emits it after every full block, while add() turns absolute frames
 * into waits and addresses into small numbers. The reader loads the whole file, then confirms the
 * first line, the checks, the header and the events in that order, stopping at the first problem.
 * Both sides share the letter table, the check function and the name escaping, so a change to one
 * of these changes what is written and what is accepted together.
 */
#include "apps/truckcity/replay/replay_file.hpp"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "apps/truckcity/replay/object_address.hpp"

namespace app {

namespace {

// Only the writer uses this spacing; the reader accepts a check line after any number of lines.
constexpr int kLinesPerCheck = 64;
constexpr std::uint32_t kCheckStart = 2166136261u;

// FNV-1a over the line and its newline, with the multiplication wrapping at 32 bits. Hashing the
// newline makes the lines "ab", "c" differ from "a", "bc". The unsigned char matters for bytes
// above 127, which a signed char would extend to a different 32-bit value.
std::uint32_t checked(std::uint32_t h, const std::string& line) {
    for (unsigned char c : line) h = (h ^ c) * 16777619u;
    return (h ^ '\n') * 16777619u;
}

// Nine significant digits are enough for a float to come back bit for bit through strtof: 0.1f is
// written as 0.100000001.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

struct Letter {
    const char* letter;
    engine::InputKind kind;
    bool takesValue;
};
// Used in both directions, so a kind needs a row here to be written and read as itself. takesValue
// decides whether the writer adds a number and whether the reader demands four words or three.
constexpr Letter kLetters[] = {
    {"p", engine::InputKind::Press, false},        {"h", engine::InputKind::Hold, true},
    {"r", engine::InputKind::Release, false},      {"d", engine::InputKind::Drag, true},
    {"hp", engine::InputKind::HandlePress, false}, {"hr", engine::InputKind::HandleRelease, false},
    {"t", engine::InputKind::Throttle, true},      {"b", engine::InputKind::Brake, true},
    {"s", engine::InputKind::Steer, true},
};

const Letter& letterOf(engine::InputKind kind) {
    for (const Letter& l : kLetters)
        if (l.kind == kind) return l;
    return kLetters[0];
}

const Letter* letterNamed(const std::string& word) {
    for (const Letter& l : kLetters)
        if (word == l.letter) return &l;
    return nullptr;
}

// A line break inside a mark would start a new line that the reader takes for an event, so "level
// 1\nbegin" is written as "level 1 begin".
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

// --- writing ----------------------------------------------------------------------------------

ReplayWriter::ReplayWriter(const std::filesystem::path& file, const ReplayHeader& header)
    : file_(file), out_(file, std::ios::binary | std::ios::trunc), check_(kCheckStart) {
    if (!out_) throw std::runtime_error("cannot write the replay " + file.string());
    // The reader expects these header lines in exactly this order, and they count towards the
    // first check block like any other line.
    line("truckcity replay " + std::to_string(kReplayFormat));
    line("version " + header.version);
    line("content " + header.contentHash);
    line("seed " + std::to_string(header.seed));
    line("fps " + std::to_string(header.framesPerSecond));
    line("machine " + std::to_string(header.reachability) + " " + std::to_string(header.memoryMB));
    line("static " + std::to_string(header.levelNo) + " " + std::to_string(header.truckIndex));
    for (const engine::StoredEntry& e : header.store) {
        if (const auto* i = std::get_if<std::int32_t>(&e.value))
            line("store i " + escapedName(e.key) + " " + std::to_string(*i));
        else
            line("store f " + escapedName(e.key) + " " + number(std::get<float>(e.value)));
    }
    line("inputs");
}

// Everything except the check lines themselves must be written through here, or the check will not
// match what the reader computes.
void ReplayWriter::line(const std::string& text) {
    out_ << text << '\n';
    check_ = checked(check_, text);
    if (++linesSinceCheck_ == kLinesPerCheck) writeCheck();
}

void ReplayWriter::writeCheck() {
    char check[16];
    std::snprintf(check, sizeof check, "c %08x", check_);
    out_ << check << '\n';
    check_ = kCheckStart;
    linesSinceCheck_ = 0;
}

// Events must arrive in frame order, because the wait is an unsigned difference from the previous
// one: frames 12, 12 and 16 are written as waits 12, 0 and 4.
void ReplayWriter::add(const ReplayEvent& e) {
    std::string text = std::to_string(e.frame - lastFrame_) + " ";
    lastFrame_ = e.frame;
    switch (e.kind) {
        case ReplayEvent::Kind::Input: {
            // An address gets the next number, starting at 0, the first time it is used. Its "o"
            // line goes out before the event line, which is still being built in text, so the
            // reader knows the number by the time it meets it.
            auto [it, isNew] = objects_.try_emplace(e.object, static_cast<int>(objects_.size()));
            if (isNew) line("o " + std::to_string(it->second) + " " + e.object);
            const Letter& l = letterOf(e.input);
            text += std::string(l.letter) + " " + std::to_string(it->second);
            if (l.takesValue) text += " " + number(e.value);
            break;
        }
        case ReplayEvent::Kind::Load:
            text += "l " + escapedName(e.scene) + " " + std::to_string(e.levelNo) + " " +
                    std::to_string(e.truckIndex) + (e.now ? " now" : " later");
            break;
        case ReplayEvent::Kind::Mark:
            text += "m " + oneLine(e.text);
            break;
    }
    line(text);
}

void ReplayWriter::finish(std::uint64_t frames, std::uint64_t stateHash) {
    char end[64];
    std::snprintf(end, sizeof end, "end %" PRIu64 " %016" PRIx64, frames, stateHash);
    line(end);
    // If the end line was the 64th of its block, line() has already written the check; otherwise
    // the partial block is closed here, since the reader requires the file to end on a check.
    if (linesSinceCheck_ > 0) writeCheck();
    out_.flush();
}

}  // namespace app

// --- reading ----------------------------------------------------------------------------------

namespace app {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts text only if the number uses all of it, so "12x" fails. Empty text is refused first
// because the conversions would leave end at the terminator and pass it as 0. Twenty characters
// fit the largest 64-bit value, 18446744073709551615. The float branch must come first, since
// float also counts as signed; signed integers are held to the 32-bit range, and a minus is
// refused for unsigned ones because strtoull would wrap it.
template <class T>
bool whole(const std::string& text, T& value) {
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    if constexpr (std::is_same_v<T, float>) {
        value = std::strtof(text.c_str(), &end);
    } else if constexpr (std::is_signed_v<T>) {
        const long long v = std::strtoll(text.c_str(), &end, 10);
        if (v < INT32_MIN || v > INT32_MAX) return false;
        value = static_cast<T>(v);
    } else {
        if (text[0] == '-') return false;
        value = static_cast<T>(std::strtoull(text.c_str(), &end, 10));
    }
    return end && *end == '\0';
}

class Reader {
public:
    Reader(const std::filesystem::path& file, Replay& replay) : file_(file), replay_(replay) {}

    std::optional<std::string> read() {
        std::ifstream in(file_, std::ios::binary);
        if (!in) return "cannot read " + file_.string();
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // From here on lines_ has at least one entry, which magic() and cutShort() depend on when
        // they index the first and last line.
        if (all.empty()) return file_.string() + " is empty: it is no replay";
        split(all);
        // The first line is tested before the checks so that a file of another kind or format is
        // named as such and not reported as damaged.
        if (auto p = magic()) return p;
        if (auto p = checks()) return p;
        if (auto p = header()) return p;
        return events();
    }

private:
    void split(const std::string& all) {
        std::size_t from = 0;
        while (from < all.size()) {
            const auto nl = all.find('\n', from);
            // Text after the last newline means that the writing stopped mid-line: "a\nb" gives
            // the lines "a" and "b" and sets the flag, while "a\nb\n" does not.
            if (nl == std::string::npos) {
                lines_.push_back(all.substr(from));
                cutMidLine_ = true;
                break;
            }
            lines_.push_back(all.substr(from, nl - from));
            from = nl + 1;
        }
    }

    std::string at(std::size_t index, const std::string& what) const {
        return file_.string() + ":" + std::to_string(index + 1) + ": " + what;
    }

    // Every block of lines matches its check, and the file ends on one.
    std::optional<std::string> checks() {
        if (cutMidLine_) return cutShort();
        std::uint32_t h = kCheckStart;
        std::size_t blockStart = 0;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string& l = lines_[i];
            // No other line the writer produces starts with "c " and a space: "content" differs in
            // its second character, and event lines start with a number.
            if (!l.starts_with("c ")) {
                h = checked(h, l);
                continue;
            }
            char expected[16];
            std::snprintf(expected, sizeof expected, "c %08x", h);
            if (l != expected)
                return at(i, "the file is damaged in lines " + std::to_string(blockStart + 1) +
                                 " to " + std::to_string(i + 1) +
                                 " (they do not match their check); nothing was played");
            checkedLines_ = i + 1;
            blockStart = i + 1;
            h = kCheckStart;
        }
        // Lines left over after the last check were never confirmed, so the file lost its tail.
        if (checkedLines_ < lines_.size()) return cutShort();
        return std::nullopt;
    }

    std::string cutShort() const {
        return at(lines_.size() - 1,
                  "the file is cut short here (the run's end and its check are missing); "
                  "nothing was played");
    }

    // The next line that is not a check, split into words; false at the end.
    bool next(std::vector<std::string>& w) {
        while (i_ < lines_.size() && lines_[i_].starts_with("c ")) ++i_;
        if (i_ >= lines_.size()) return false;
        // line_ stays on the line just split, for error positions and for callers that need its
        // raw text, while i_ moves past it.
        line_ = i_++;
        w = words(lines_[line_]);
        return true;
    }

    // count includes the key itself, so "version 0.9.0" has a count of 2. On success w holds the
    // line's words for the caller.
    std::optional<std::string> expect(const char* key, std::size_t count,
                                      std::vector<std::string>& w) {
        if (!next(w)) return at(lines_.size() - 1, std::string("the header has no ") + key);
        if (w.empty() || w[0] != key || w.size() != count)
            return at(line_, std::string("expected the header line '") + key + "'");
        return std::nullopt;
    }

    // The first line says what the file is, before any other line is believed.
    std::optional<std::string> magic() const {
        const std::vector<std::string> w = words(lines_[0]);
        if (w.size() != 3 || w[0] != "truckcity" || w[1] != "replay")
            return at(0, "this is no Truck City replay");
        if (w[2] != std::to_string(kReplayFormat))
            return at(0, "a replay of format " + w[2] + "; this game reads format " +
                             std::to_string(kReplayFormat));
        return std::nullopt;
    }

    std::optional<std::string> header() {
        ReplayHeader& h = replay_.header;
        std::vector<std::string> w;
        next(w);  // the first line, read by magic()
        if (auto p = expect("version", 2, w)) return p;
        h.version = w[1];
        if (auto p = expect("content", 2, w)) return p;
        h.contentHash = w[1];
        if (auto p = expect("seed", 2, w)) return p;
        if (!whole(w[1], h.seed)) return at(line_, "the seed is no number");
        if (auto p = expect("fps", 2, w)) return p;
        // The lower bound also protects the feed, which divides by this number to get the frame
        // time: 50 gives 0.02 s.
        if (!whole(w[1], h.framesPerSecond) || h.framesPerSecond < 1 || h.framesPerSecond > 1000)
            return at(line_, "the frame rate must be 1 to 1000");
        if (auto p = expect("machine", 3, w)) return p;
        if (!whole(w[1], h.reachability) || h.reachability < 0 || h.reachability > 2 ||
            !whole(w[2], h.memoryMB) || h.memoryMB < 0)
            return at(line_, "the machine line takes a reachability (0 to 2) and megabytes");
        if (auto p = expect("static", 3, w)) return p;
        if (!whole(w[1], h.levelNo) || !whole(w[2], h.truckIndex))
            return at(line_, "the static line takes LevelNo and _index");
        // Stops at the first line that is not a four-word store line and leaves it in w for the
        // test below. At the end of the file w still holds the previous line, which fails that
        // test as well.
        while (next(w) && w.size() == 4 && w[0] == "store") {
            std::string key;
            if (!unescapeName(w[2], key)) return at(line_, "a stored key is badly written");
            std::int32_t i = 0;
            float f = 0;
            if (w[1] == "i" && whole(w[3], i))
                h.store.push_back({key, i});
            else if (w[1] == "f" && whole(w[3], f))
                h.store.push_back({key, f});
            else
                return at(line_, "a stored value is i or f and a number");
        }
        if (w.size() != 1 || w[0] != "inputs") return at(line_, "expected 'inputs'");
        return std::nullopt;
    }

    std::optional<std::string> events() {
        std::vector<std::string> w;
        std::map<int, std::string> objects;
        std::uint64_t frame = 0;
        while (next(w)) {
            if (w.size() == 3 && w[0] == "end") {
                // The run cannot be shorter than its last event's frame. The hash must have all
                // sixteen digits, as finish() writes it with leading zeros.
                if (!whole(w[1], replay_.frames) || replay_.frames < frame || w[2].size() != 16)
                    return at(line_, "the end line takes the frames played and the state hash");
                replay_.stateHash = std::strtoull(w[2].c_str(), nullptr, 16);
                // next() skips check lines, so the final check may follow the end line but nothing
                // else may.
                if (next(w)) return at(line_, "there is more after the end line");
                return std::nullopt;
            }
            if (w.size() >= 3 && w[0] == "o") {
                int id = 0;
                if (!whole(w[1], id) || objects.contains(id))
                    return at(line_, "an object line takes a new number and an address");
                // The address is cut from the raw line so that spaces in it survive. In "o 3
                // GamePlay:Canvas/InsPanel/Ok" the offset is 1 + 1 + 2 = 4, the first character of
                // the address.
                objects[id] = lines_[line_].substr(w[0].size() + w[1].size() + 2);
                continue;
            }
            std::uint64_t wait = 0;
            if (w.size() < 2 || !whole(w[0], wait))
                return at(line_, "expected an event: frames to wait, then what happened");
            // Turns the waits back into absolute frames: 12, 0 and 4 become 12, 12 and 16. As
            // waits are never negative, this gives the feed its events in order.
            frame += wait;
            ReplayEvent e;
            e.frame = frame;
            if (auto p = event(w, objects, e)) return at(line_, *p);
            replay_.events.push_back(std::move(e));
        }
        return at(lines_.size() - 1, "the file has no end line");
    }

    std::optional<std::string> event(const std::vector<std::string>& w,
                                     const std::map<int, std::string>& objects, ReplayEvent& e) {
        if (w[1] == "m") {
            e.kind = ReplayEvent::Kind::Mark;
            const std::string& l = lines_[line_];
            // The text begins after the wait, a space, the "m" and a space: offset 4 in "0 m level
            // 1 begin". The length test turns a mark without text into an empty string, where
            // substr could otherwise throw.
            e.text = l.size() > w[0].size() + 3 ? l.substr(w[0].size() + 3) : "";
            return std::nullopt;
        }
        if (w[1] == "l") {
            e.kind = ReplayEvent::Kind::Load;
            if (w.size() != 6 || !unescapeName(w[2], e.scene) || !whole(w[3], e.levelNo) ||
                !whole(w[4], e.truckIndex) || (w[5] != "now" && w[5] != "later"))
                return "a scene load takes a scene, LevelNo, _index and now or later";
            e.now = w[5] == "now";
            return std::nullopt;
        }
        const Letter* l = letterNamed(w[1]);
        if (!l) return "there is no event '" + w[1] + "'";
        // e.kind keeps its default, Input, which the mark and load branches above replace.
        e.input = l->kind;
        int id = 0;
        if (w.size() != (l->takesValue ? 4u : 3u) || !whole(w[2], id))
            return "the event '" + w[1] + "' takes an object" +
                   (l->takesValue ? " and a value" : "");
        // Object lines are stored as they are met, so a number works only after its own line.
        const auto found = objects.find(id);
        if (found == objects.end()) return "object " + w[2] + " is used before its line";
        e.object = found->second;
        if (l->takesValue && !whole(w[3], e.value)) return "'" + w[3] + "' is no number";
        return std::nullopt;
    }

    std::filesystem::path file_;
    Replay& replay_;
    std::vector<std::string> lines_;
    bool cutMidLine_ = false;
    // One past the last check line that matched.
    std::size_t checkedLines_ = 0;
    std::size_t i_ = 0;
    std::size_t line_ = 0;
};

}  // namespace

// Clears the caller's replay first. Fields are filled in while reading, so after a returned
// problem it may be half filled and should not be played.
std::optional<std::string> readReplay(const std::filesystem::path& file, Replay& replay) {
    replay = Replay{};
    return Reader(file, replay).read();
}

std::string hashText(std::uint64_t hash) {
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

// Both strings must match exactly. The version is compared first, so when both differ only the
// version is reported.
std::optional<std::string> replayMismatch(const ReplayHeader& header, const std::string& version,
                                          const std::string& contentHash) {
    if (header.version != version)
        return "the replay was made by version " + header.version + "; this game is version " +
               version;
    if (header.contentHash != contentHash)
        return "the replay was made on content " + header.contentHash +
               "; this game's content is " + contentHash;
    return std::nullopt;
}

}  // namespace app
