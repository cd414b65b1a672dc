#pragma once
// `truckcity scenario [--trace] [--store PATH] FILE...`: scripted playtests. The language is
// described in tests/scenarios/README.md.

#include <ostream>
#include <string>
#include <vector>

// `args` are the words after "scenario". Exit status: 0 every expectation of every file
// held, 1 one failed or a line could not be carried out, 2 nothing ran (bad usage, or no file
// could be read and checked).
int runScenarioCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
