#pragma once
// The game's diagnostic log: lines that tests and the scenario runner read back ("Rewarding
// User"), optionally echoed to stderr for a developer at the console. Main thread only.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class Log {
public:
    // A long headless run can log every frame; beyond this many lines the oldest go.
    static constexpr std::size_t kMaxLines = 10'000;

    explicit Log(bool echoToStderr = false) : echo_(echoToStderr) {}

    void write(std::string_view line);

    const std::deque<std::string>& lines() const { return lines_; }
    // How many of the kept lines equal `line` exactly.
    std::size_t count(std::string_view line) const;
    bool contains(std::string_view line) const { return count(line) > 0; }
    // Kept lines that contain `part` anywhere, oldest first.
    std::vector<std::string> matching(std::string_view part) const;
    std::size_t droppedLines() const { return dropped_; }
    void clear();

    void setEchoToStderr(bool on) { echo_ = on; }

private:
    std::deque<std::string> lines_;
    std::size_t dropped_ = 0;
    bool echo_;
};

// Writes to the engine's Log when the host provided one, else to stderr, so that components
// can report bad scene data also in a bare test engine.
void logLine(const Engine& engine, std::string_view line);

}  // namespace engine
