/*
 * Settles where a played run is recorded, starts the recorder, and reports the result at the end.
 * The path is chosen inside the constructor's initialiser, and a recorder that is null means that
 * this run isn't recorded.
 */
#include "apps/truckcity/replay/window_recording.hpp"

#include "apps/truckcity/replay/replay_folder.hpp"

namespace app {

namespace {
std::filesystem::path fileFor(const std::filesystem::path& asked, bool offscreen,
                              std::ostream& err) {
    // An offscreen run with no file asked for passes the empty path on, so it never touches the
    // player's folder or removes old replays from it.
    if (!asked.empty() || offscreen) return asked;
    try {
        return nextReplayFile(replayFolder());
    } catch (const std::filesystem::filesystem_error& e) {
        err << "truckcity play: this run is not recorded: " << e.what() << '\n';
        return {};
    }
}
}  // namespace

WindowRecording::WindowRecording(GameHost& host, const std::filesystem::path& file, bool offscreen,
                                 std::uint64_t seed, int framesPerSecond, std::ostream& err)
    : recorder_(startRecording(host, fileFor(file, offscreen, err), seed, framesPerSecond, err)) {}

void WindowRecording::finish(std::ostream& out) {
    // Without a recorder there is neither a hash nor a file to report, so nothing is printed.
    if (!recorder_) return;
    const std::uint64_t hash = recorder_->finish();
    out << "truckcity play: state hash " << hashText(hash) << "; the replay is "
        << recorder_->file().string() << '\n';
}

}  // namespace app
