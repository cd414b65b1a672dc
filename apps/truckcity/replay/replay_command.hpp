#pragma once
// `truckcity replay FILE [--store PATH] [--until T] [--window]`: plays a recorded run again.

#include <ostream>
#include <string>
#include <vector>

int runReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
