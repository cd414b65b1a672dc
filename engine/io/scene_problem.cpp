#include "engine/io/scene_problem.hpp"

#include <algorithm>

#include "engine/core/text.hpp"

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
