// truckcity: the one executable. Each command lives in its own file beside this one; this
// file only finds the command, as a subcommand of the game's command line, and hands it the
// words that follow.

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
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

constexpr int kBadUsage = 2;
constexpr int kFailed = 3;

using CommandRun = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

struct Chosen {
    CommandRun run = nullptr;
    const CLI::App* command = nullptr;
};

// A command takes every word after its name, --help included, and reads them itself.
void addCommand(CLI::App& app, const std::string& name, const std::string& summary, CommandRun run,
                Chosen& chosen) {
    CLI::App* command = app.add_subcommand(name, summary);
    command->prefix_command()->set_help_flag();
    command->group("");  // listed by the footer instead
    command->parse_complete_callback([&chosen, run, command] { chosen = {run, command}; });
}

std::unique_ptr<CLI::App> topLevel(Chosen& chosen) {
    auto app = app::makeCommand("truckcity", "Truck City: ten truck missions in one city.");
    app->set_version_flag("--version", std::string("truckcity ") + app::kVersion);
    app->get_formatter()->label("SUBCOMMAND", "COMMAND");
    app->require_subcommand(1);
    addCommand(*app, "play", "open the game's window and play", runPlayCommand, chosen);
    addCommand(*app, "replay", "play a recorded run again and check its state hash",
               runReplayCommand, chosen);
    addCommand(*app, "run",
               "play a level headless as a player would (from the splash screen with "
               "--from-splash), reporting what happens",
               runRunCommand, chosen);
    addCommand(*app, "scenario", "play scripted playtests headless and report what held",
               runScenarioCommand, chosen);
    addCommand(*app, "settings", "read and change the saved progress", runSettingsCommand, chosen);
    addCommand(*app, "validate", "check scene files and list every problem", runValidateCommand,
               chosen);
    std::string list = "Commands:\n";
    for (const CLI::App* command : std::as_const(*app).get_subcommands({})) {
        const std::string& name = command->get_name();
        list +=
            "  " + name + std::string(12 - name.size(), ' ') + command->get_description() + '\n';
    }
    app->footer(list + "'truckcity COMMAND --help' for a command's usage.\n");
    return app;
}

bool isCommand(const CLI::App& app, const std::string& word) {
    return !app.get_subcommands([&word](const CLI::App* c) { return c->get_name() == word; })
                .empty();
}

// "truckcity: unknown command 'plya' (did you mean play?)", then the game's help.
int unknownCommand(const CLI::App& app, const std::string& word) {
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
    const auto near = app::nearestWord(word, names);
    std::cerr << "truckcity: unknown command '" << word << "'"
              << (near ? " (did you mean " + *near + "?)" : std::string()) << "\n"
              << app.help();
    return kBadUsage;
}

int dispatch(int argc, char** argv) {
    Chosen chosen;
    const auto app = topLevel(chosen);
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (!words.empty() && words.front() == "help") {
        std::cout << app->help();
        return 0;
    }
    // The options before the command are the game's own (--help, --version).
    const auto first = std::find_if(words.begin(), words.end(),
                                    [](const std::string& w) { return !w.starts_with("-"); });
    if (first != words.end() && !isCommand(*app, *first)) return unknownCommand(*app, *first);
    if (auto status = app::parseCommand(*app, words, std::cout, std::cerr, kBadUsage))
        return *status;
    try {
        return chosen.run(chosen.command->remaining(), std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "truckcity " << chosen.command->get_name() << ": " << e.what() << "\n";
        return kFailed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return dispatch(argc, argv);
    } catch (const std::exception& e) {  // the command line itself could not be built or read
        std::cerr << "truckcity: " << e.what() << "\n";
        return kFailed;
    } catch (...) {
        return kFailed;
    }
}
