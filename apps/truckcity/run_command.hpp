#pragma once
// `truckcity run`: plays one level headless, as a player would start it, and reports what
// happens on the way.

#include <ostream>
#include <string>
#include <vector>

int runRunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
