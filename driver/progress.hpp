#pragma once
// The driver's progress line. On a terminal one line rewrites itself; into a file or a pipe
// each change of what the driver is doing is a plain line of its own, so a log stays short
// and readable.

#include <iosfwd>
#include <string>

namespace driver {

class ProgressLine {
public:
    ProgressLine(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}

    // `what` is the part whose change is news (level and activity); `figures` (game time,
    // distance to go) only refresh the terminal's line.
    void show(const std::string& what, const std::string& figures);
    // Ends the current line so that ordinary output can follow.
    void finish();

private:
    std::ostream& out_;
    bool terminal_;
    std::string lastWhat_;
    bool open_ = false;
};

}  // namespace driver
