// libFuzzer target for the scenario reader: any bytes at all split into lines of words, and
// each line either matches one of the language's commands or is a line error that says why.
// Nothing runs: the commands' patterns come from the scenario runner's own sources.

#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/truckcity/scenario/command_table.hpp"
#include "apps/truckcity/scenario/outcome.hpp"
#include "apps/truckcity/scenario/script.hpp"

namespace {

const scenario::CommandTable& table() {
    static const scenario::CommandTable commands = [] {
        scenario::CommandTable t;
        for (const char* pattern : {
#include "scenario_patterns.inc"
             })
            t.add(pattern, [](scenario::Session&, const scenario::Args&) {});
        return t;
    }();
    return commands;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const scenario::Script script = scenario::parseScript(text);
    int previous = 0;
    for (const scenario::Line& line : script.lines) {
        // Lines keep the order and the numbers of the file, and none is empty.
        if (line.number <= previous || line.words.empty()) __builtin_trap();
        previous = line.number;
        try {
            const scenario::CommandTable::Match match = table().match(line);
            for (std::size_t word : match.argumentWords)
                if (word >= line.size()) __builtin_trap();
        } catch (const scenario::LineError& error) {
            if (std::string(error.what()).empty()) __builtin_trap();
        }
    }
    return 0;
}
