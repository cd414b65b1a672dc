// The garage's scene data is checked when the scene loads: a price no player could pay, or
// lists too short for the garage's buttons, make the file invalid and say where.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/io/scene_loader.hpp"

namespace {

// Each case edits one piece of the garage scene's text in memory, loads the result and looks for
// the expected words among the described problems. The text is read afresh for every load and each
// load gets its own engine, so no case affects another and the file on disk stays as it is. The
// strings to replace must match the JSON character for character, spacing included.
std::string garageFile() {
    std::ifstream in(std::string(TC_SOURCE_DIR) + "/content/scenes/GARAGE.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first match only. A missing `from` gives a sentence, not an empty string, so the
// check for a clean load fails too instead of passing unnoticed.
std::string problemsWith(const std::string& from, const std::string& to) {
    std::string text = garageFile();
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return "the garage file has no '" + from + "'";
    text.replace(at, from.size(), to);
    engine::Engine engine;
    return engine::describe(engine::loadScene(engine, text, "GARAGE", "GARAGE.json").problems);
}

TEST(GarageScene, RefusesPricesNoPlayerCanPayAndListsTooShortForItsButtons) {
    const std::string prices = R"("VehiclePrice": [0, 500, 1000, 1500])";
    const std::string trucks = R"("Vehicle": [ { "each": "Turntable/Vehicles/Truck{0..3}" } ])";
    const std::string panels = R"("Panel": ["Canvas/NotEnoughCashPanel", "Canvas/BoughtPanel"])";
    struct Case {
        std::string from, to, problem;
    };
    // Entries count from 0, so -1 in second place is entry 1. The bad prices lie just outside the
    // limits, and Truck{0..1} expands to 2 entries, one short of 3.
    const Case cases[] = {
        {prices, R"("VehiclePrice": [0, -1, 1000, 1500])",
         "VehicleSelectionN.VehiclePrice: entry 1 is -1; a price is 0 to 1000000"},
        {prices, R"("VehiclePrice": [0, 500, 1000001, 1500])",
         "VehicleSelectionN.VehiclePrice: entry 2 is 1000001; a price is 0 to 1000000"},
        {trucks, R"("Vehicle": [ { "each": "Turntable/Vehicles/Truck{0..1}" } ])",
         "VehicleSelectionN.Vehicle: holds 2 entries; it needs at least 3"},
        {panels, R"("Panel": ["Canvas/BoughtPanel"])",
         "VehicleSelectionN.Panel: holds 1 entry; it needs at least 2"},
    };
    // Searching for the words, not comparing the whole text, lets an edit cause further problems
    // as well.
    for (const Case& c : cases)
        EXPECT_NE(problemsWith(c.from, c.to).find(c.problem), std::string::npos)
            << c.to << "\n"
            << problemsWith(c.from, c.to);
    // Replacing the prices with themselves loads the file unedited: with no problems there, those
    // above come from the edits.
    EXPECT_EQ(problemsWith(prices, prices), "");
}

}  // namespace
