#pragma once
// Where the window keeps the replays of its runs: $XDG_DATA_HOME/truckcity/replays/ (beside the
// saved progress), the last ten, so that a player who met something odd has the file.

#include <filesystem>

namespace app {

inline constexpr int kReplaysKept = 10;

std::filesystem::path replayFolder();
// A new file in `folder` named by the time now; the oldest replays there go, so that with the
// new one there are at most `keep`. Makes the folder when it is missing.
std::filesystem::path nextReplayFile(const std::filesystem::path& folder, int keep = kReplaysKept);

}  // namespace app
