/*
 * Turns the words after "truckcity run" into driver options, sets up a game host and has the
 * driver play the asked levels. The parser is bound to the fields of one CampaignArgs, so parsing
 * fills that struct in place and the rest of the run reads from it. Set-up follows a fixed order:
 * store, offscreen pictures, host, frame hook, recorder, and only then play. A usage mistake ends
 * with 2, and pictures or a recording that can't start end with 1 before any level is played.
 */
#include "apps/truckcity/campaign_command.hpp"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "apps/truckcity/campaign_pictures.hpp"
#include "apps/truckcity/command_line.hpp"
#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/replay/level_marks.hpp"
#include "apps/truckcity/replay/recorder.hpp"
#include "apps/truckcity/run_options.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "driver/campaign.hpp"
#include "game/state/stored_keys.hpp"

namespace {

struct CampaignArgs {
    driver::CampaignOptions options;
    std::string levels = "1-10";
    std::filesystem::path store;
    std::filesystem::path frames;
    std::filesystem::path record;
    double every = 1;
    bool headless = true;
};

// Accepts a single level or a range by counting what sscanf matched: "4" gives 1 and means 4 to 4,
// "2-5" gives 3. The last %c catches trailing text, so "2-5x" gives 4 and is refused. `first` and
// `last` are written only on success.
bool parseRange(const std::string& text, int& first, int& last) {
    int a = 0, b = 0;
    char dash = 0, extra = 0;
    const int n = std::sscanf(text.c_str(), "%d%c%d%c", &a, &dash, &b, &extra);
    if (n == 1)
        b = a;
    else if (n != 3 || dash != '-')
        return false;
    if (a < 1 || b > 10 || a > b) return false;
    first = a;
    last = b;
    return true;
}

// The parser keeps references into `r`, so `r` must outlive it and must not move while words are
// being parsed.
std::unique_ptr<CLI::App> campaignOptions(CampaignArgs& r) {
    driver::CampaignOptions& o = r.options;
    auto command = app::makeCommand(
        "truckcity run",
        "Without --level: plays the campaign (levels 1 to 10, or A to B) headless from the\n"
        "splash screen through the player's own inputs, on a fresh store unless --store is\n"
        "given; prints a table and the state hash. Exit status 0 only when every asked level\n"
        "was completed. With --level N [--drive SECONDS]: one level, driving straight ahead.");
    app::addHeadlessFlag(*command, r.headless);
    command->add_option("--levels", r.levels, "the levels to play, A-B within 1-10 (default 1-10)")
        ->type_name("A-B")
        ->check(CLI::Validator(
            [](const std::string& v) {
                // Only the verdict matters here, so the two numbers are dropped;
                // runCampaignCommand parses the text again to keep them. An empty string tells
                // CLI11 the value is good.
                int a = 0, b = 0;
                return parseRange(v, a, b) ? std::string() : std::string("A-B within 1-10");
            },
            "", ""));
    command->add_option("--seed", o.seed, "the random seed (default 1)")->type_name("N");
    // The empty description keeps CLI11 from adding its own range text to the help; the limits are
    // still enforced.
    command->add_option("--fixed-fps", o.framesPerSecond, "frames a second (default 50)")
        ->type_name("N")
        ->check(CLI::Range(1, 1000).description(""));
    app::addTruckOption(*command, o.truck);
    command
        ->add_option("--budget", o.levelBudgetSeconds,
                     "game seconds a level may take before it counts as stuck (default 900)")
        ->type_name("SECONDS")
        ->check(CLI::Range(1.0, 86400.0).description(""));
    app::addStoreOption(*command, r.store);
    app::addRecordOption(*command, r.record);
    app::addFramesOption(*command, r.frames, "write a picture into DIR every --every seconds");
    command->add_option("--every", r.every, "game seconds between pictures (default 1)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.02, 3600.0).description(""));
    return command;
}

}  // namespace

bool wantsCampaign(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--level" || a == "--drive" || a == "--from-splash") return false;
    return true;
}

int runCampaignCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<CampaignArgs> parsed{std::in_place};
    // `parsed` is declared before the parser bound to it, so it is also destroyed after it.
    const auto command = campaignOptions(*parsed);
    if (auto status = app::parseCommand(*command, args, out, err, 2)) return *status;
    // The result can be ignored: the text is either the default "1-10" or has passed the --levels
    // check.
    parseRange(parsed->levels, parsed->options.firstLevel, parsed->options.lastLevel);
    // Declared before the host, so the directory is still there when the host closes the store
    // file inside it.
    std::optional<app::TemporaryDirectory> temporary;
    if (parsed->store.empty()) temporary.emplace();
    app::GameHostOptions hostOptions;
    hostOptions.storeFile =
        parsed->store.empty() ? temporary->path() / "settings.db" : parsed->store;
    hostOptions.storeMessages = [&err](std::string_view m) { err << m << '\n'; };
    // The offscreen window comes before the game, as the window's own run makes it.
    std::unique_ptr<app::CampaignPictures> pictures;
    if (!parsed->frames.empty()) {
        try {
            pictures = std::make_unique<app::CampaignPictures>(parsed->frames, parsed->every, err);
        } catch (const std::exception& e) {
            err << "truckcity run: no pictures: " << e.what() << '\n';
            return 1;
        }
    }
    // Built after `pictures`, so at the end of the function the host is destroyed first and the
    // window after it.
    app::GameHost host(hostOptions);
    if (pictures)
        parsed->options.afterFrame = [&](double time) { pictures->afterFrame(host, time); };
    // The main menu sets the volume on a fresh store; the campaign goes straight to the levels.
    if (!host.store().hasKey(game::keys::Muics)) host.store().setFloat(game::keys::Muics, 1.0f);
    // True only when the output is the real standard output and that is a terminal; a pipe, a file
    // or another stream gives false.
    parsed->options.terminal = &out == &std::cout && isatty(STDOUT_FILENO);
    std::unique_ptr<app::RunRecorder> recorder = app::startRecording(
        host, parsed->record, parsed->options.seed, parsed->options.framesPerSecond, err);
    // No recorder is normal when no recording was asked for; with a path given it means the
    // recording could not start.
    if (!parsed->record.empty() && !recorder) return 1;
    if (recorder) app::markLevels(*recorder, parsed->options);
    const driver::CampaignResult result =
        driver::playCampaign(host.engine(), host.store(), parsed->options, out);
    // The recording is closed before the table and the save, so neither a failed level nor a
    // refused save leaves it unfinished.
    if (recorder) recorder->finish();
    driver::printTable(result, out);
    // Unsaved progress outranks the outcome of the levels: the status is kProgressUnsaved even
    // when all of them were completed.
    if (!host.saveBeforeQuit()) return app::kProgressUnsaved;
    return result.allCompleted() ? 0 : 1;
}
