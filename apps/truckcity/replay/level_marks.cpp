/*
 * Carries the campaign's table through a recording as text marks. The callbacks set by markLevels
 * write them, and LevelTable::mark parses them back: a begin mark opens a row and the later ones
 * fill it. Time and cash are read from the running host as the end mark arrives, so marks must be
 * handed over at their own point in the run.
 */
#include "apps/truckcity/replay/level_marks.hpp"

#include <sstream>

#include "apps/truckcity/game_host.hpp"
#include "apps/truckcity/replay/recorder.hpp"
#include "engine/core/text.hpp"
#include "game/state/stored_keys.hpp"

namespace app {

namespace {

// An end mark is matched against the toString text of these values; a result missing here would
// leave the row's result as it was.
constexpr driver::LevelResult kResults[] = {
    driver::LevelResult::Playing, driver::LevelResult::Completed,  driver::LevelResult::Failed,
    driver::LevelResult::Stuck,   driver::LevelResult::TurnedOver, driver::LevelResult::LeftRoad,
};

std::string head(int level) {
    return "level " + std::to_string(level) + " ";
}

}  // namespace

void markLevels(RunRecorder& recorder, driver::CampaignOptions& options) {
    // Both callbacks hold the recorder by reference, so it must outlive their use.
    options.levelBegins = [&recorder](int level) { recorder.mark(head(level) + "begin"); };
    options.levelEnds = [&recorder](const driver::LevelRow& row) {
        if (!row.opened.empty()) recorder.mark(head(row.level) + "opened " + row.opened);
        if (!row.detail.empty()) recorder.mark(head(row.level) + "detail " + row.detail);
        recorder.mark(head(row.level) +
                      engine::formatted("trip %.3f %.3f", row.metresDriven, row.turningDegrees));
        recorder.mark(head(row.level) + "end " + driver::toString(row.result));
    };
}

void LevelTable::mark(const std::string& text) {
    std::istringstream in(text);
    std::string word, what;
    int level = 0;
    if (!(in >> word >> level >> what) || word != "level") return;
    std::string rest;
    // Takes the remainder whole, so a detail of several words keeps its spaces.
    std::getline(in >> std::ws, rest);
    const double now = host_.engine().time().time;
    if (what == "begin") {
        driver::LevelRow row;
        row.level = level;
        result_.rows.push_back(row);
        began_ = now;
        wallBegan_ = Clock::now();
        return;
    }
    // Drops a mark that comes before the first begin or names a level other than the last one
    // begun.
    if (result_.rows.empty() || result_.rows.back().level != level) return;
    driver::LevelRow& row = result_.rows.back();
    if (what == "opened") row.opened = rest;
    if (what == "detail") row.detail = rest;
    if (what == "trip") std::istringstream(rest) >> row.metresDriven >> row.turningDegrees;
    if (what != "end") return;
    for (driver::LevelResult r : kResults)
        if (rest == driver::toString(r)) row.result = r;
    row.gameSeconds = now - began_;
    row.wallSeconds = std::chrono::duration<double>(Clock::now() - wallBegan_).count();
    row.cashAfter = host_.store().getInt(game::keys::TotalCash);
}

driver::CampaignResult LevelTable::result(std::uint64_t stateHash, double wallSeconds) const {
    driver::CampaignResult r = result_;
    r.stateHash = stateHash;
    // The engine's clock for the whole run, not the sum of the rows.
    r.gameSeconds = host_.engine().time().time;
    r.wallSeconds = wallSeconds;
    return r;
}

}  // namespace app
