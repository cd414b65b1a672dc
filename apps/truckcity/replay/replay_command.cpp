/*
 * Parses the command line, reads and checks the whole replay, compares its version and content
 * hash with this game's, and then plays it either in the window or on a headless host. The checks
 * come before the host is made, so a refused file starts no game. The headless path sets the host
 * up with standOn, then alternates frames with the feed's due events until the run's length or the
 * --until time is reached. A full headless replay exits with 0 only when its final state hash
 * equals the recorded one.
 */
#include "apps/truckcity/replay/replay_command.hpp"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <optional>

#include "apps/truckcity/command_line.hpp"
#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/replay/content_hash.hpp"
#include "apps/truckcity/replay/level_marks.hpp"
#include "apps/truckcity/replay/replay_feed.hpp"
#include "apps/truckcity/replay/replay_window.hpp"
#include "apps/truckcity/temporary_directory.hpp"
#include "apps/truckcity/version.hpp"
#include "driver/state_hash.hpp"
#include "engine/io/content_scenes.hpp"

namespace {

constexpr int kBadUsage = 2;
constexpr int kRefused = 1;

struct ReplayArgs {
    std::filesystem::path file;
    std::filesystem::path store;
    std::optional<double> until;
    bool window = false;
};

// The options write straight into r when the command is parsed, so r must outlive the returned
// command; runReplayCommand declares its ReplayArgs first for that reason.
std::unique_ptr<CLI::App> replayOptions(ReplayArgs& r) {
    auto command = app::makeCommand(
        "truckcity replay",
        "Plays a recorded run again (truckcity play or run --record FILE; the window keeps the\n"
        "last ten in $XDG_DATA_HOME/truckcity/replays/) and prints the table and the state\n"
        "hash it ends in, which are the run's. The player's progress is never touched: the\n"
        "replay plays on a fresh store unless --store is given.");
    command->add_option("FILE", r.file, "the replay")->required()->type_name("");
    command->add_option("--store", r.store, "the settings store to play on")->type_name("PATH");
    // The value goes through a callback so that until stays empty unless the option is given:
    // --until 0 stops before the first frame at game time 0, while no option plays to the end.
    command
        ->add_option_function<double>(
            "--until", [&r](double t) { r.until = t; },
            "stop at this game time and print the state hash there")
        ->type_name("SECONDS")
        ->check(CLI::NonNegativeNumber.description(""));
    command->add_flag("--window", r.window,
                      "show it in the window at real speed (Space pauses, + and - change speed)");
    return command;
}

// Plays it headless: the table and the hash, and whether they are the run's.
int playHeadless(const app::Replay& replay, const ReplayArgs& args, app::GameHost& host,
                 std::ostream& out, std::ostream& err) {
    const auto began = std::chrono::steady_clock::now();
    app::ReplayFeed feed(host, replay);
    app::LevelTable table(host);
    // Must be set before the first applyDue, because that call already delivers the marks recorded
    // at frame 0, such as the start of a level.
    feed.onMark = [&table](const std::string& m) { table.mark(m); };
    engine::Engine& e = host.engine();
    // Events recorded before any frame ran are due now; inside the loop each frame is followed by
    // its own events, so those after the last frame are applied before the hash is taken.
    auto problem = feed.applyDue();
    while (!problem && !feed.over()) {
        // The small margin absorbs rounding in the clock: for a target of 1 s, a time of
        // 0.9999999999 counts as reached instead of costing one more frame.
        if (args.until && e.time().time + 1e-9 >= *args.until) break;
        e.frame(feed.frameTime());
        problem = feed.applyDue();
    }
    const std::uint64_t hash = driver::stateHash(e, host.store());
    if (problem) {
        err << "truckcity replay: the game parted from the run " << *problem << '\n';
        return kRefused;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Stopped early by --until. The recorded hash describes the end of the run, so there is
    // nothing to compare here and the hash is just printed. If the target falls on the last frame
    // or later, the feed is over and the comparison below is made.
    if (!feed.over()) {
        char line[96];
        std::snprintf(line, sizeof line, "at %.2f s (frame %" PRIu64 "): state hash %s\n",
                      e.time().time, feed.framesPlayed(), app::hashText(hash).c_str());
        out << line;
        return 0;
    }
    if (!table.empty())
        driver::printTable(table.result(hash, wall), out);
    else
        out << "state hash " << app::hashText(hash) << '\n';
    if (hash == replay.stateHash) return 0;
    err << "truckcity replay: the run ended in state hash " << app::hashText(replay.stateHash)
        << ", this replay in " << app::hashText(hash) << '\n';
    return kRefused;
}

}  // namespace

int runReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ReplayArgs parsed;
    const auto command = replayOptions(parsed);
    if (auto status = app::parseCommand(*command, args, out, err, kBadUsage)) return *status;
    app::Replay replay;
    if (auto problem = app::readReplay(parsed.file, replay)) {
        err << "truckcity replay: " << *problem << '\n';
        return kRefused;
    }
    const std::string content = app::contentHash(engine::findContentDir({}));
    if (auto mismatch = app::replayMismatch(replay.header, app::kVersion, content)) {
        err << "truckcity replay: " << parsed.file.string() << ": " << *mismatch
            << "; it cannot be played again here\n";
        return kRefused;
    }
    // A replay starts from the run's own store; it never overwrites one that holds progress.
    if (!parsed.store.empty() && std::filesystem::exists(parsed.store) &&
        std::filesystem::file_size(parsed.store) > 0) {
        err << "truckcity replay: " << parsed.store.string()
            << " already holds saved progress; --store takes a new file, which the replay "
               "fills from the run's own store\n";
        return kBadUsage;
    }
    if (parsed.window) return app::playReplay(replay, parsed.store, out, err);
    // Declared before the host so that it is destroyed after it: the store's directory object
    // outlives the host that uses the file in it.
    std::optional<app::TemporaryDirectory> temporary;
    if (parsed.store.empty()) temporary.emplace();
    app::GameHostOptions options;
    options.storeFile = parsed.store.empty() ? temporary->path() / "settings.db" : parsed.store;
    options.storeMessages = [&err](std::string_view m) { err << m << '\n'; };
    app::GameHost host(options);
    app::standOn(host, replay.header);
    return playHeadless(replay, parsed, host, out, err);
}
