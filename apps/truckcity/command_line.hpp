#pragma once
// The command line's conventions, shared by every command: `--help` prints the usage and
// exits 0, a mistake names the option and suggests the nearest one, and the usage follows.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace app {

// Refuses an empty value ("--store ''").
inline const CLI::Validator kNotEmpty(
    [](const std::string& value) {
        return value.empty() ? std::string("must not be empty") : std::string();
    },
    "", "");

// A command's parser, named as the player types it ("truckcity run"), with its usage text.
std::unique_ptr<CLI::App> makeCommand(const std::string& name, const std::string& description);

// Parses `args` (the words after the command) into the options of `command`. Returns nothing
// when the command should go on, else the exit status: 0 after --help, `usageStatus` after a
// mistake (reported on `err`).
std::optional<int> parseCommand(CLI::App& command, const std::vector<std::string>& args,
                                std::ostream& out, std::ostream& err, int usageStatus);

// The word of `known` nearest to `word` (letter case aside), when it is near enough to be a slip
// of the fingers.
std::optional<std::string> nearestWord(const std::string& word,
                                       const std::vector<std::string>& known);

}  // namespace app
