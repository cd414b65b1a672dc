#pragma once
// A problem with a scene file, said so that a designer can find it: the file, the line, the
// object's path, the component and the field (and the entry of a list).
//
//     content/scenes/GamePlay.json:40:9: Managers/Game: GameManager.Trailer[5]: no object at
//     'Levels/Level6/Trailr': 'Levels/Level6' has no child 'Trailr'

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/error.hpp"

namespace engine {

struct SceneProblem {
    std::string file;
    int line = 0, column = 0;  // 0: not known
    std::string object;        // the object's path; empty for the file as a whole
    std::string component;     // the component's type as written
    std::string field;
    int index = -1;  // the entry of a list field, or -1
    std::string message;

    // FILE:LINE:COL: OBJECT: COMPONENT.FIELD[INDEX]: MESSAGE, leaving out what is unknown.
    std::string text() const;
};

// One problem per line.
std::string describe(const std::vector<SceneProblem>& problems);

// What the game throws when it is asked to start a broken scene: the same lines as
// `truckcity validate` prints.
class SceneLoadError : public Error {
public:
    explicit SceneLoadError(std::vector<SceneProblem> problems);
    const std::vector<SceneProblem>& problems() const { return problems_; }

private:
    std::vector<SceneProblem> problems_;
};

// The candidate nearest to a misspelt name, for "did you mean ...?"; empty if none is close.
std::string closestName(std::string_view wrong, const std::vector<std::string_view>& candidates);

}  // namespace engine
