#pragma once
// The window's recording of its run: into --record FILE when given, else into the replays
// folder (replay_folder.hpp), which keeps the last ten. An offscreen window (pictures, tests)
// records only when asked. A folder that cannot be written costs the replay, not the game.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

#include "apps/truckcity/replay/recorder.hpp"

namespace app {

class GameHost;

class WindowRecording {
public:
    WindowRecording(GameHost& host, const std::filesystem::path& file, bool offscreen,
                    std::uint64_t seed, int framesPerSecond, std::ostream& err);
    // Ends the replay and says where it is and the state hash the run ended in.
    void finish(std::ostream& out);

private:
    std::unique_ptr<RunRecorder> recorder_;
};

}  // namespace app
