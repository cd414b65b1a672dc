#pragma once
// Two text helpers every layer shares: printf's formatting into a string of whatever length
// it takes, and the edit distance behind every "did you mean ...?".

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// printf's conversions ("%7.1f s", "%-14s"), checked against the arguments by the compiler.
[[gnu::format(printf, 1, 2)]] std::string formatted(const char* format, ...);

// The edits (a letter added, dropped or changed, or two neighbours swapped) that turn one word
// into the other, letter case aside: "Fial" is one from "Fail", "GARAGE" none from "Garage".
std::size_t editDistance(std::string_view a, std::string_view b);

}  // namespace engine
