/*
 * Wraps CLI11 so that commands share one way of parsing, helping and complaining. makeCommand
 * builds a parser with the common labels, and parseCommand runs it and turns CLI11's exceptions
 * into an exit status, or into nothing when the command should go on. Mistakes go through
 * reportMistake, which adds the usage line, and an unknown option gets a suggestion from
 * nearestWord.
 */
#include "apps/truckcity/command_line.hpp"

#include <algorithm>

#include "engine/core/text.hpp"

namespace app {

namespace {

// The dashes are put back on because CLI11 stores bare names, while the typed word is compared
// with its dashes.
std::vector<std::string> optionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& n : option->get_lnames()) names.push_back("--" + n);
        for (const std::string& n : option->get_snames()) names.push_back("-" + n);
    }
    return names;
}

// "unknown option --levle (did you mean --level?)" for the first word nobody took.
std::string describeExtras(const CLI::App& command) {
    const std::vector<std::string> words = command.remaining();
    if (words.empty()) return "unexpected words";
    const std::string& word = words.front();
    if (!word.starts_with("-")) return "unexpected '" + word + "'";
    // The value is cut off before comparing: "--levle=3" is looked up as "--levle". Without an
    // equals sign the whole word is kept.
    const std::string name = word.substr(0, word.find('='));
    const auto near = nearestWord(name, optionNames(command));
    return "unknown option " + name + (near ? " (did you mean " + *near + "?)" : "");
}

void reportMistake(const CLI::App& command, const std::string& what, std::ostream& err) {
    const std::string help = command.help();
    // Searches for the lower-case label that makeCommand sets; with CLI11's own "Usage" nothing
    // would be found and the usage line would be left out.
    const std::size_t from = help.find("usage:");
    const std::string usage =
        from == std::string::npos ? "" : help.substr(from, help.find('\n', from) - from + 1);
    err << command.get_name() << ": " << what << '\n'
        << usage << "'" << command.get_name() << " --help' says more.\n";
}

}  // namespace

std::unique_ptr<CLI::App> makeCommand(const std::string& name, const std::string& description) {
    // CLI11 takes the description first and the name second, the reverse of this function.
    auto command = std::make_unique<CLI::App>(description, name);
    command->get_formatter()->label("Usage", "usage");
    command->get_formatter()->column_width(24);
    return command;
}

std::optional<int> parseCommand(CLI::App& command, const std::vector<std::string>& args,
                                std::ostream& out, std::ostream& err, int usageStatus) {
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // The other exceptions caught here all derive from ParseError, so its handler must stay last
    // or it would take theirs.
    try {
        command.parse(reversed);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        // The help of the words' own command, even when a subcommand's name follows --help.
        command.clear();
        out << command.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        out << e.what() << '\n';
        return 0;
    } catch (const CLI::RequiredError& e) {
        // CLI11 throws the same error for a missing option and a missing subcommand. With one
        // subcommand required and none given, 1 > 0 holds and the message uses the formatter's
        // label, such as "COMMAND is required".
        const bool noSubcommand =
            command.get_require_subcommand_min() > command.get_subcommands().size();
        reportMistake(command,
                      noSubcommand
                          ? command.get_formatter()->get_label("SUBCOMMAND") + " is required"
                          : std::string(e.what()),
                      err);
        return usageStatus;
    } catch (const CLI::ExtrasError&) {
        reportMistake(command, describeExtras(command), err);
        return usageStatus;
    } catch (const CLI::ParseError& e) {
        reportMistake(command, e.what(), err);
        return usageStatus;
    }
}

std::optional<std::string> nearestWord(const std::string& word,
                                       const std::vector<std::string>& known) {
    std::optional<std::string> best;
    // One more than the largest distance accepted, as the test below is strict. A word of 7
    // letters allows 2 edits, one of 12 allows 4.
    std::size_t bestDistance = std::max<std::size_t>(2, word.size() / 3) + 1;
    for (const std::string& candidate : known) {
        const std::size_t d = engine::editDistance(word, candidate);
        // On a tie the earlier candidate stays, so the order of `known` decides.
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return best;
}

}  // namespace app
