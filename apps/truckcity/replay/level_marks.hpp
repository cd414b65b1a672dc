#pragma once
// The campaign's table in a replay. The recording run marks where each level begins and
// ends ("level 3 begin", "level 3 end completed", with how it was opened, what went wrong
// and the truck's trip as the run measured it: "level 3 trip 1148.250 335.104"); the replay
// reads the game time, the cash and its own wall time at the same marks,
// so it prints the table the run printed.

#include <chrono>
#include <string>

#include "driver/campaign.hpp"

namespace app {

class GameHost;
class RunRecorder;

// Makes the campaign mark its levels into the recording.
void markLevels(RunRecorder& recorder, driver::CampaignOptions& options);

class LevelTable {
public:
    explicit LevelTable(GameHost& host) : host_(host) {}
    // A mark from the replay, read at the point of the run it was made at.
    void mark(const std::string& text);
    bool empty() const { return result_.rows.empty(); }
    driver::CampaignResult result(std::uint64_t stateHash, double wallSeconds) const;

private:
    using Clock = std::chrono::steady_clock;
    GameHost& host_;
    driver::CampaignResult result_;
    double began_ = 0;
    Clock::time_point wallBegan_;
};

}  // namespace app
