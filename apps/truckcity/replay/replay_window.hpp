#pragma once
// `truckcity replay FILE --window`: the replay shown in the window at real speed. The player
// watches and steers time only: Space pauses, + (or Up) plays faster, - (or Down) slower,
// from a quarter to eight times real speed; the game takes no input but the file's.

#include <filesystem>
#include <ostream>

#include "apps/truckcity/replay/replay_file.hpp"

namespace app {

// Plays until the replay ends or the window closes; 1 when no window can be had or the game
// parted from the run.
int playReplay(const Replay& replay, const std::filesystem::path& store, std::ostream& out,
               std::ostream& err);

}  // namespace app
