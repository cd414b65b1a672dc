#pragma once
// A replay: what a run needs to be played again exactly. The header says what the run stood
// on (the game's version, a hash of its content, the seed, the frame rate, the machine's
// answers, the static game state and the store as they were); the events say what the player
// did after which frame: inputs by the path of the object that took them, the host's scene
// loads, and the host's marks (where a level of the campaign began and ended).
//
// The file is line-oriented text, version 1:
//
//     truckcity replay 1
//     version 0.9.0                     the game that recorded it
//     content 1f0c3a9be2d47e55          content_hash.hpp
//     seed 1
//     fps 50
//     machine 2 15872                   internet reachability, memory in MB
//     static 0 0                        LevelNo, _index
//     store i TotalCash 500             one line per stored value (i or f)
//     inputs
//     o 3 GamePlay:Canvas/InsPanel/Ok   object 3, for the events below
//     12 p 3                            12 frames after the last event: press object 3
//     0 h 5 0.75                        ... at once: hold control 5 at 0.75
//     4 l GamePlay 0 0 later            a scene load: name, LevelNo, _index, later or now
//     0 m level 1 begin                 a mark: free text
//     c 8d2f0a11                        the check of the lines since the last check
//     end 81234 50938600b1640231        frames played and the state hash at the end
//     c 0b7714c2
//
// Event letters: p press, h hold, r release, d drag, hp / hr the slider's handle pressed and
// released, t / b / s a vehicle's throttle, brake, steering set directly. A check line follows
// every 64 lines and the end line, so that a damaged file is found at the block it breaks in
// and a cut one by its missing end.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input_tap.hpp"
#include "engine/services/stored_settings.hpp"

namespace app {

inline constexpr int kReplayFormat = 1;

struct ReplayHeader {
    std::string version;
    std::string contentHash;
    std::uint64_t seed = 1;
    int framesPerSecond = 50;
    int reachability = 0;
    int memoryMB = 0;
    int levelNo = 0;
    int truckIndex = 0;
    std::vector<engine::StoredEntry> store;
};

struct ReplayEvent {
    enum class Kind : char { Input, Load, Mark };
    Kind kind = Kind::Input;
    std::uint64_t frame = 0;  // frames played before it
    engine::InputKind input = engine::InputKind::Press;
    std::string object;  // Input: the object's address (object_address.hpp)
    float value = 0;
    std::string scene;  // Load
    bool now = false;
    int levelNo = 0;
    int truckIndex = 0;
    std::string text;  // Mark
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayEvent> events;
    std::uint64_t frames = 0;
    std::uint64_t stateHash = 0;
};

// Writes a replay as the run goes, so that memory stays flat through a long run.
class ReplayWriter {
public:
    // Throws std::runtime_error when the file cannot be made.
    ReplayWriter(const std::filesystem::path& file, const ReplayHeader& header);
    void add(const ReplayEvent& event);
    // The end line; nothing may be added after it.
    void finish(std::uint64_t frames, std::uint64_t stateHash);
    const std::filesystem::path& file() const { return file_; }

private:
    void line(const std::string& text);
    void writeCheck();

    std::filesystem::path file_;
    std::ofstream out_;
    std::uint32_t check_;
    int linesSinceCheck_ = 0;
    std::uint64_t lastFrame_ = 0;
    std::map<std::string, int> objects_;
};

// Reads and checks the whole file before anything is played. Returns the problem, naming the
// file and the line where it breaks, or nothing.
std::optional<std::string> readReplay(const std::filesystem::path& file, Replay& replay);

// A state hash as the game prints it: sixteen hex digits.
std::string hashText(std::uint64_t hash);

// What keeps a replay from being played on this game: its version or content differ.
std::optional<std::string> replayMismatch(const ReplayHeader& header, const std::string& version,
                                          const std::string& contentHash);

}  // namespace app
