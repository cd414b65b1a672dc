#pragma once
// The campaign: the asked levels in order, each played by a LevelDriver, with a progress
// line while they run, a table at the end and the final state hash. A completed level goes
// on to the next with the complete panel's next button, as a player would.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "driver/level_driver.hpp"

namespace engine {
class Engine;
class StoredSettings;
}  // namespace engine

namespace driver {

struct LevelRow;

struct CampaignOptions {
    int firstLevel = 1;  // as the level list shows them: 1 to 10
    int lastLevel = 10;
    int truck = 0;
    std::uint64_t seed = 1;
    int framesPerSecond = 50;
    double levelBudgetSeconds = 900;  // game time before a level counts as stuck
    bool terminal = false;            // the progress line rewrites itself
    // Called after every frame with the game time; the app draws pictures from it.
    std::function<void(double)> afterFrame;
    // Told when a level begins (it stands, opened) and when it ends: a recording marks both.
    std::function<void(int level)> levelBegins;
    std::function<void(const LevelRow&)> levelEnds;
};

struct LevelRow {
    int level = 0;  // as the player sees it
    LevelResult result = LevelResult::Playing;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::int32_t cashAfter = 0;
    // The player's truck's drive through the level (driver/trip_meter.hpp).
    double metresDriven = 0;
    double turningDegrees = 0;
    std::string detail;
    std::string opened;  // how the level was opened, when not through the menus or next
};

struct CampaignResult {
    std::vector<LevelRow> rows;
    std::uint64_t stateHash = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    bool allCompleted() const;
};

CampaignResult playCampaign(engine::Engine& engine, engine::StoredSettings& store,
                            const CampaignOptions& options, std::ostream& out);

// The table: level, result, game time, wall time, cash after, metres driven and degrees
// turned; then what went wrong where.
void printTable(const CampaignResult& result, std::ostream& out);

}  // namespace driver
