#pragma once
// How a command ends when it does not simply succeed. Both are reported as
// `FILE:LINE: message`; the runner adds the file and the line.

#include <stdexcept>
#include <string>

namespace scenario {

// The line can't be carried out: an unknown command, a malformed line, a path that resolves
// to nothing, a part of the platform that is not there.
class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An expectation that did not hold. The message reads "expected ..., got ...".
class ExpectationFailed : public std::runtime_error {
public:
    ExpectationFailed(const std::string& expected, const std::string& got)
        : std::runtime_error("expected " + expected + ", got " + got) {}
};

}  // namespace scenario
