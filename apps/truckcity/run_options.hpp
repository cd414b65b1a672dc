#pragma once
// The options that `run` reads the same way for one level and for the campaign, each written
// once so that the two stay alike.

#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

namespace app {

void addHeadlessFlag(CLI::App& command, bool& headless);
void addTruckOption(CLI::App& command, int& truck);
void addStoreOption(CLI::App& command, std::filesystem::path& store);
// `--record FILE`: the run's inputs, for `truckcity replay`.
void addRecordOption(CLI::App& command, std::filesystem::path& record);
// `--frames DIR`; `what` says which pictures go there.
void addFramesOption(CLI::App& command, std::filesystem::path& frames, const std::string& what);

}  // namespace app
