// truckcity: the one executable. Each command lives in its own file beside this one; this
// file only finds the command and hands it the words that follow.

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "apps/truckcity/command_line.hpp"
#include "apps/truckcity/play/play_command.hpp"
#include "apps/truckcity/replay/replay_command.hpp"
#include "apps/truckcity/run_command.hpp"
#include "apps/truckcity/scenario/scenario_command.hpp"
#include "apps/truckcity/settings_command.hpp"
#include "apps/truckcity/validate_command.hpp"
#include "apps/truckcity/version.hpp"

namespace {

using Command = std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>;

struct Entry {
    Command run;
    const char* summary;
};

const std::map<std::string, Entry>& commands() {
    static const std::map<std::string, Entry> table = {
        {"play", {runPlayCommand, "open the game's window and play"}},
        {"replay", {runReplayCommand, "play a recorded run again and check its state hash"}},
        {"run",
         {runRunCommand,
          "play a level headless as a player would (from the splash screen "
          "with --from-splash), reporting what happens"}},
        {"scenario", {runScenarioCommand, "play scripted playtests headless and report what held"}},
        {"settings", {runSettingsCommand, "read and change the saved progress"}},
        {"validate", {runValidateCommand, "check scene files and list every problem"}},
    };
    return table;
}

std::unique_ptr<CLI::App> topLevel(std::string& command) {
    auto app = app::makeCommand("truckcity", "Truck City: ten truck missions in one city.");
    app->set_version_flag("--version", std::string("truckcity ") + app::kVersion);
    app->add_option("COMMAND", command, "the command; 'truckcity COMMAND --help' for its usage")
        ->type_name("")
        ->required();
    std::string list = "Commands:\n";
    for (const auto& [name, entry] : commands())
        list += "  " + name + std::string(12 - name.size(), ' ') + entry.summary + '\n';
    app->footer(list);
    return app;
}

int dispatch(int argc, char** argv) {
    std::string command;
    const auto app = topLevel(command);
    // The options before the command are the game's own (--help, --version); every word from
    // the command on is the command's.
    const std::vector<std::string> words(argv + 1, argv + argc);
    auto first = std::find_if(words.begin(), words.end(),
                              [](const std::string& w) { return !w.starts_with("-"); });
    if (first != words.end()) ++first;
    if (auto status = app::parseCommand(*app, {words.begin(), first}, std::cout, std::cerr, 2))
        return *status;
    const std::vector<std::string> rest(first, words.end());
    if (command == "help") {
        std::cout << app->help();
        return 0;
    }
    const auto found = commands().find(command);
    if (found == commands().end()) {
        std::vector<std::string> names;
        for (const auto& [name, entry] : commands()) names.push_back(name);
        const auto near = app::nearestWord(command, names);
        std::cerr << "truckcity: unknown command '" << command << "'"
                  << (near ? " (did you mean " + *near + "?)" : std::string()) << "\n"
                  << app->help();
        return 2;
    }
    try {
        return found->second.run(rest, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "truckcity " << command << ": " << e.what() << "\n";
        return 3;
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return dispatch(argc, argv);
    } catch (const std::exception& e) {  // the command line itself could not be built or read
        std::cerr << "truckcity: " << e.what() << "\n";
        return 3;
    } catch (...) {
        return 3;
    }
}
