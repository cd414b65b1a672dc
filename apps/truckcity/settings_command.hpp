#pragma once
// `truckcity settings`: the saved progress from the command line, for players who want a
// clean start and for testers who want a given state.

#include <ostream>
#include <string>
#include <vector>

// Declared outside any namespace so that whichever entry point dispatches the words after
// "settings" can call it as it is.

// `args` are the words after "settings". Exit status: 0 done, 1 key absent (get, delete),
// 2 bad usage (usage goes to `err`), 3 the store can't be used.
int runSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
