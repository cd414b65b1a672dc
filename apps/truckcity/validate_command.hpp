#pragma once
// `truckcity validate [--content DIR] [FILE...]`: checks scene files without running them and
// lists every problem, one per line, with file, line, object path, component and field. The
// game refuses to start a broken scene with the same lines.

#include <ostream>
#include <string>
#include <vector>

// Declared outside any namespace, like the other commands, for the entry point to dispatch to.

// `args` are the words after "validate": no files means every scene in content/ and the
// play-order list. Exit status: 0 every file clean, 1 otherwise (problems, bad usage).
int runValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
