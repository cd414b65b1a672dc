// truckcity: the one executable. Each command lives in its own file beside this one.

#include <iostream>
#include <string>
#include <vector>

#include "apps/truckcity/run_command.hpp"
#include "apps/truckcity/scenario/scenario_command.hpp"
#include "apps/truckcity/settings_command.hpp"
#include "apps/truckcity/validate_command.hpp"

namespace {

void printUsage(std::ostream& out) {
    out << "usage: truckcity COMMAND [ARGS]\n"
           "\n"
           "  run [--headless] [--from-splash] [--level N] [--truck V] [--drive SECONDS]\n"
           "      [--store PATH] play a level headless as a player would (from the splash screen\n"
           "                     through the menus with --from-splash), reporting what happens\n"
           "  scenario [--trace] [--store PATH] FILE...\n"
           "                     play scripted playtests headless and report what held\n"
           "  settings [--store PATH] list | get KEY | set int|float KEY V | delete KEY | reset\n"
           "                     read and change the saved progress\n"
           "  validate [FILES]   check scene files (default: every scene in content/) and list\n"
           "                     every problem\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        printUsage(std::cout);
        return words.empty() ? 2 : 0;
    }
    const std::string& command = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    try {
        if (command == "settings") return runSettingsCommand(rest, std::cout, std::cerr);
        if (command == "run") return runRunCommand(rest, std::cout, std::cerr);
        if (command == "scenario") return runScenarioCommand(rest, std::cout, std::cerr);
        if (command == "validate") return runValidateCommand(rest, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "truckcity " << command << ": " << e.what() << "\n";
        return 3;
    }
    std::cerr << "truckcity: unknown command '" << command << "'\n";
    printUsage(std::cerr);
    return 2;
}
