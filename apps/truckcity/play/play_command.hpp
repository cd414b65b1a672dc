#pragma once
// `truckcity play`: the game in a window, with the mouse, the keyboard and sound.

#include <ostream>
#include <string>
#include <vector>

int runPlayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
