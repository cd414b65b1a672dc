/*
 * Turns the command line into a Request, runs the named files one after another through a single
 * ScenarioRunner, and sums their outcomes into a line of counts and an exit status. Parsing has to
 * come first, because the scene registration is built from the content folder that parsing fills
 * in.
 */
#include "apps/truckcity/scenario/scenario_command.hpp"

#include <filesystem>
#include <string_view>

#include "apps/truckcity/command_line.hpp"
#include "apps/truckcity/scenario/content_scenes.hpp"
#include "apps/truckcity/scenario/scenario_runner.hpp"

namespace {

constexpr int kAllHeld = 0;
constexpr int kSomeFailed = 1;
constexpr int kNothingRan = 2;

struct Request {
    scenario::RunOptions options;
    std::filesystem::path contentDir;
    std::vector<std::string> files;
};

// The options write into `r` while the command is being parsed, so `r` must outlive the returned
// command and stay at the same address.
std::unique_ptr<CLI::App> scenarioOptions(Request& r) {
    auto command = app::makeCommand(
        "truckcity scenario",
        "Runs each scenario file in a fresh game against the scenes of content/scenes/.\n"
        "The language: tests/scenarios/README.md.");
    command->add_flag("--trace", r.options.trace,
                      "print each command and each scene, object and sequence change");
    command
        ->add_option_function<std::string>(
            "--store", [&r](const std::string& path) { r.options.store = path; },
            "every file uses this settings store (default: a new one per file)")
        ->type_name("PATH")
        ->check(app::kNotEmpty);
    command
        ->add_option("--content", r.contentDir,
                     "take the scenes from DIR/scenes.json and DIR/scenes/ instead")
        ->type_name("DIR")
        ->check(app::kNotEmpty);
    command->add_option("FILE", r.files, "the scenario files")->type_name("")->required();
    command->footer(
        "Exit status: 0 all held, 1 an expectation failed or a line could not run, 2 nothing ran.");
    return command;
}

}  // namespace

int runScenarioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Request request;
    const auto command = scenarioOptions(request);
    // A value here means the outcome is already decided, so it is returned before a runner exists.
    if (auto status = app::parseCommand(*command, args, out, err, kNothingRan)) return *status;
    request.options.registerScenes = scenario::contentScenes(request.contentDir);
    // Only the options are moved out of the request; its file list is still needed by the loop
    // below.
    scenario::ScenarioRunner runner(std::move(request.options), out, err);
    int passed = 0, failed = 0, ran = 0;
    for (const std::string& file : request.files) {
        const scenario::FileOutcome outcome = runner.runFile(file);
        if (outcome == scenario::FileOutcome::Passed)
            ++passed;
        else
            ++failed;
        // A file that did not run counts as failed but not as ran. One passing and one unreadable
        // file print "1 passed, 1 failed" and give status 1; the unreadable file alone prints "0
        // passed, 1 failed" and gives status 2, which is why `ran` is tested before `failed`.
        if (outcome != scenario::FileOutcome::NotRun) ++ran;
    }
    out << passed << " passed, " << failed << " failed\n";
    if (ran == 0) return kNothingRan;
    return failed == 0 ? kAllHeld : kSomeFailed;
}
