#pragma once
// Records a run as it is played: a tap on the engine's inputs (engine/core/input_tap.hpp)
// writing each one, after the frame it came after, into a replay (replay_file.hpp). It holds
// the machine's answers (internet, memory) at what they were when it began, so that the
// game asks the same questions with the same answers when the file is played again.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "apps/truckcity/replay/replay_file.hpp"
#include "engine/core/input_tap.hpp"

namespace app {

class GameHost;

class RunRecorder : public engine::InputTap {
public:
    // Starts with the host as it stands: the store, the static game state, the seed the run
    // is given. Throws std::runtime_error when the file cannot be written.
    RunRecorder(GameHost& host, const std::filesystem::path& file, std::uint64_t seed,
                int framesPerSecond);
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;
    ~RunRecorder() override;

    // A note of the host's: where a level began and ended, for the replay's table.
    void mark(const std::string& text);
    // The end line, with the state hash the run ends in; returns that hash. Going without it,
    // the recorder ends the file where the run stands.
    std::uint64_t finish();
    std::uint64_t framesPlayed() const;
    const std::filesystem::path& file() const { return writer_.file(); }

    void input(engine::InputKind kind, const engine::Component& control, float value) override;
    void sceneLoad(const std::string& name, bool now) override;

private:
    GameHost& host_;
    ReplayWriter writer_;
    std::uint64_t firstFrame_;
    bool finished_ = false;
};

// A recorder for `file`, or nullptr when none is asked for (an empty path) or the file cannot
// be written (said on `err`).
std::unique_ptr<RunRecorder> startRecording(GameHost& host, const std::filesystem::path& file,
                                            std::uint64_t seed, int framesPerSecond,
                                            std::ostream& err);

// What a run stands on, read from the host (and the content folder's hash).
ReplayHeader headerOf(GameHost& host, std::uint64_t seed, int framesPerSecond);

}  // namespace app
