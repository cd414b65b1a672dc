#include "apps/truckcity/scenario/scenario_command.hpp"

#include <filesystem>
#include <optional>
#include <string_view>

#include "apps/truckcity/scenario/content_scenes.hpp"
#include "apps/truckcity/scenario/scenario_runner.hpp"

namespace {

constexpr int kAllHeld = 0;
constexpr int kSomeFailed = 1;
constexpr int kNothingRan = 2;

constexpr std::string_view kUsage =
    "usage: truckcity scenario [--trace] [--store PATH] [--content DIR] FILE...\n"
    "Runs each scenario file in a fresh game against the scenes of content/scenes/.\n"
    "  --trace         print each command and each scene, object and sequence change\n"
    "  --store PATH    every file uses this settings store (default: a new one per file)\n"
    "  --content DIR   take the scenes from DIR/scenes.json and DIR/scenes/ instead\n"
    "The language: tests/scenarios/README.md.\n"
    "Exit status: 0 all held, 1 an expectation failed or a line could not run, 2 nothing ran.\n";

struct Request {
    scenario::RunOptions options;
    std::filesystem::path contentDir;
    std::vector<std::string> files;
};

// An option that takes a value: the next word, which may not be empty.
bool takeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value,
               std::string& problem) {
    if (i + 1 == args.size() || args[i + 1].empty()) {
        problem = args[i] + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}

std::optional<Request> parse(const std::vector<std::string>& args, std::string& problem) {
    Request request;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--trace") {
            request.options.trace = true;
        } else if (word == "--store" || word == "--content") {
            std::string value;
            if (!takeValue(args, i, value, problem)) return std::nullopt;
            if (word == "--store")
                request.options.store = value;
            else
                request.contentDir = value;
        } else if (word == "--") {
            request.files.insert(request.files.end(), args.begin() + static_cast<long>(i) + 1,
                                 args.end());
            break;
        } else if (word.starts_with("--")) {
            problem = "unknown option " + word;
            return std::nullopt;
        } else {
            request.files.push_back(word);
        }
    }
    if (request.files.empty()) {
        problem = "no scenario file given";
        return std::nullopt;
    }
    return request;
}

}  // namespace

int runScenarioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "help")) {
        out << kUsage;
        return kAllHeld;
    }
    std::string problem;
    std::optional<Request> request = parse(args, problem);
    if (!request) {
        err << "truckcity scenario: " << problem << '\n' << kUsage;
        return kNothingRan;
    }
    request->options.registerScenes = scenario::contentScenes(request->contentDir);
    scenario::ScenarioRunner runner(std::move(request->options), out, err);
    int passed = 0, failed = 0, ran = 0;
    for (const std::string& file : request->files) {
        const scenario::FileOutcome outcome = runner.runFile(file);
        if (outcome == scenario::FileOutcome::Passed)
            ++passed;
        else
            ++failed;
        if (outcome != scenario::FileOutcome::NotRun) ++ran;
    }
    out << passed << " passed, " << failed << " failed\n";
    if (ran == 0) return kNothingRan;
    return failed == 0 ? kAllHeld : kSomeFailed;
}
