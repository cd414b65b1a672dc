/*
 * Takes a scenario through fixed stages: read the text, split it into lines, match every line to a
 * command, start a Session, then run the matched lines in order. A problem in any stage before the
 * commands gives NotRun, and an exception from a command gives Failed and ends the file. The
 * command table is shared by all runs, while the session belongs to one runText call and is
 * destroyed when it returns.
 */
#include "apps/truckcity/scenario/scenario_runner.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/script.hpp"
#include "engine/core/error.hpp"

namespace scenario {

const CommandTable& scenarioCommands() {
    // Built on the first call and kept from then on, so a match made in the checking pass still
    // holds when its line runs.
    static const CommandTable table = [] {
        CommandTable t;
        addWorldCommands(t);
        addActionCommands(t);
        addTouchCommands(t);
        addExpectCommands(t);
        addPlatformCommands(t);
        addWidgetCommands(t);
        addMediaCommands(t);
        addPhysicsCommands(t);
        addHandlingCommands(t);
        return t;
    }();
    return table;
}

ScenarioRunner::ScenarioRunner(RunOptions options, std::ostream& out, std::ostream& report)
    : options_(std::move(options)), out_(out), report_(report) {}

FileOutcome ScenarioRunner::runFile(const std::string& file) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so it is tested separately.
    // The error code keeps a missing path from throwing here; the failed stream then catches it.
    if (std::filesystem::is_directory(file, ec) || !in) {
        report_ << file << ": can't read the file\n";
        return FileOutcome::NotRun;
    }
    std::ostringstream text;
    // With an empty file this sets the fail state of `text`, not of `in`. The result is an empty
    // string, which runText passes without running a command.
    text << in.rdbuf();
    if (in.bad()) {
        report_ << file << ": can't read the file\n";
        return FileOutcome::NotRun;
    }
    return runText(file, text.str());
}

namespace {

// `line` points into the lines of the parsed script, so that script must stay alive and unchanged
// while these are in use.
struct CheckedLine {
    const Line* line;
    CommandTable::Match match;
};

}  // namespace

FileOutcome ScenarioRunner::runText(const std::string& name, const std::string& text) {
    const Script script = parseScript(text);
    auto reportAt = [&](int line, const std::string& message) {
        report_ << name << ':' << line << ": " << message << '\n';
    };
    if (script.problem) {
        reportAt(script.problem->line, script.problem->message);
        return FileOutcome::NotRun;
    }
    // Every line's shape first: a malformed file runs nothing.
    std::vector<CheckedLine> lines;
    for (const Line& line : script.lines) {
        try {
            lines.push_back({&line, scenarioCommands().match(line)});
        } catch (const LineError& e) {
            reportAt(line.number, e.what());
            return FileOutcome::NotRun;
        }
    }

    std::unique_ptr<Session> made;
    try {
        // Held by a pointer so that a failed start has its own handler, without a line number,
        // while the session lives on past the try block.
        made = std::make_unique<Session>(options_, report_, out_);
    } catch (const std::exception& e) {
        report_ << name << ": can't start a game for it: " << e.what() << '\n';
        return FileOutcome::NotRun;
    }
    Session& session = *made;
    for (const CheckedLine& checked : lines) {
        const Line& line = *checked.line;
        session.trace().command(name, line);
        try {
            (*checked.match.run)(session, Args(line, checked.match.argumentWords));
            session.trace().look(session.engine());
        } catch (const ExpectationFailed& e) {
            reportAt(line.number, e.what());
            return FileOutcome::Failed;
        } catch (const LineError& e) {
            reportAt(line.number, e.what());
            return FileOutcome::Failed;
        } catch (const std::exception& e) {
            // The game or the engine refused: a broken scene, an index outside a list.
            reportAt(line.number, e.what());
            return FileOutcome::Failed;
        }
    }
    return FileOutcome::Passed;
}

}  // namespace scenario
