/*
 * Each function adds one option to the given command and binds it to the caller's variable, which
 * must therefore outlive the parsing. A variable whose option isn't given keeps its value.
 */
#include "apps/truckcity/run_options.hpp"

namespace app {

void addHeadlessFlag(CLI::App& command, bool& headless) {
    command.add_flag("--headless", headless, "the default: this command never opens a window");
}

void addTruckOption(CLI::App& command, int& truck) {
    // The check still refuses negative numbers; its description is emptied so that the help shows
    // just V.
    command.add_option("--truck", truck, "the truck, 0 or more (default 0)")
        ->type_name("V")
        ->check(CLI::NonNegativeNumber.description(""));
}

void addStoreOption(CLI::App& command, std::filesystem::path& store) {
    command.add_option("--store", store, "the settings store to play with")->type_name("PATH");
}

void addRecordOption(CLI::App& command, std::filesystem::path& record) {
    command.add_option("--record", record, "write the run's inputs into FILE, for `replay`")
        ->type_name("FILE");
}

void addFramesOption(CLI::App& command, std::filesystem::path& frames, const std::string& what) {
    command.add_option("--frames", frames, what)->type_name("DIR");
}

}  // namespace app
