#pragma once
// Plays a replay's events into a game: after each frame, the inputs the run took after that
// frame, through the same calls that took them (a button's click, a control's hold...), found
// by their objects' addresses. A control that no longer takes its input, or an object that is
// not there, means the game has parted from the run: the feed stops and says where.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "apps/truckcity/replay/replay_file.hpp"

namespace app {

class GameHost;

// Sets the host up as the run began: the store's values, the static game state, the seed and
// the machine's answers.
void standOn(GameHost& host, const ReplayHeader& header);

class ReplayFeed {
public:
    ReplayFeed(GameHost& host, const Replay& replay);

    // Applies what is due after the frames played so far; the problem when the game parted.
    std::optional<std::string> applyDue();
    std::uint64_t framesPlayed() const;
    bool over() const { return framesPlayed() >= replay_.frames; }
    double frameTime() const { return 1.0 / replay_.header.framesPerSecond; }

    // Told of each of the host's marks, in order.
    std::function<void(const std::string&)> onMark;

private:
    std::optional<std::string> apply(const ReplayEvent& e);

    GameHost& host_;
    const Replay& replay_;
    std::uint64_t firstFrame_;
    std::size_t next_ = 0;
};

}  // namespace app
