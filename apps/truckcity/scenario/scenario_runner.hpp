#pragma once
// Runs scenario files: each in a fresh game, each line in turn, stopping a file at its first
// failed expectation or error and reporting it as `FILE:LINE: message`.

#include <ostream>
#include <string>

#include "apps/truckcity/scenario/run_options.hpp"

namespace scenario {

enum class FileOutcome {
    Passed,
    Failed,  // an expectation did not hold, or a line could not be carried out
    NotRun,  // unreadable or malformed: no line of it ran
};

class ScenarioRunner {
public:
    // Reports go to `report`; the trace and the final line to `out`.
    ScenarioRunner(RunOptions options, std::ostream& out, std::ostream& report);

    FileOutcome runFile(const std::string& file);
    // `name` stands for the file in messages.
    FileOutcome runText(const std::string& name, const std::string& text);

private:
    RunOptions options_;
    std::ostream& out_;
    std::ostream& report_;
};

}  // namespace scenario
