#include "engine/io/scene_problem.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

std::string SceneProblem::text() const {
    // Appended piece by piece: g++ 12 at -O3 warns falsely about "literal" + std::string.
    std::string out = file;
    if (line > 0)
        out.append(":").append(std::to_string(line)).append(":").append(std::to_string(column));
    if (!object.empty()) out.append(": ").append(object);
    if (!component.empty() || !field.empty()) {
        out.append(": ").append(component);
        if (!component.empty() && !field.empty()) out.append(".");
        out.append(field);
        if (index >= 0) out.append("[").append(std::to_string(index)).append("]");
    }
    return out.append(": ").append(message);
}

std::string describe(const std::vector<SceneProblem>& problems) {
    std::string out;
    for (const SceneProblem& p : problems) {
        if (!out.empty()) out += "\n";
        out += p.text();
    }
    return out;
}

SceneLoadError::SceneLoadError(std::vector<SceneProblem> problems)
    : Error(describe(problems)), problems_(std::move(problems)) {}

namespace {
bool sameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Edits between two names, a swap of neighbours counting as one: "Fial" is one from "Fail".
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = sameLetter(a[i - 1], b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && sameLetter(a[i - 1], b[j - 2]) && sameLetter(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}
}  // namespace

std::string closestName(std::string_view wrong, const std::vector<std::string_view>& candidates) {
    // Names in scene files are short; a long one is not worth the quadratic comparison.
    if (wrong.size() > 64) return {};
    // A third of the name may be wrong, but not all of a short one ('E' is not a typo of 'A').
    const std::size_t allowed = std::max<std::size_t>(1, wrong.size() / 3);
    std::string_view best;
    std::size_t bestDistance = allowed + 1;
    for (std::string_view c : candidates) {
        if (c.size() > 64) continue;
        const std::size_t d = editDistance(wrong, c);
        if (d < bestDistance && d < wrong.size()) {
            best = c;
            bestDistance = d;
        }
    }
    return std::string(best);
}

}  // namespace engine
