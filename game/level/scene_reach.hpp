#pragma once
// What the trigger scripts reach beyond the fields a scene sets: children by number, the
// entries they name by fixed numbers, and the components on them. The loader checks these
// rules once the fields are filled, so that a scene whose scripts would reach an object that
// is not there is refused with a line that names it, instead of a scene that goes quiet in
// the middle of a level.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {

class GameManager;

// Child `child` of `o`, named `what` in the message; a null `o` is the required-field rule's
// to report, so it is no problem here.
std::optional<std::string> needsChild(const engine::SceneObject* o, std::size_t child,
                                      std::string_view what);
// The first of several problems, or none.
std::optional<std::string> first(std::initializer_list<std::optional<std::string>> problems);

// The trailers of the levels: the warehouse forklift's gates (children 1 and 2, animators),
// the harbour crane's load places (children 1 and 2, box colliders), the animals' door
// (AnimalsOut, child 1, animator) and places (AnimalsIn, children 1 and 2), and the rigid
// bodies of the trailers that the speed stretches make lighter (game/state/levels.hpp).
std::optional<std::string> trailerPartsProblem(const GameManager& manager);
// Each attach volume's child 0, and the box collider of the forklift hand-over's, which its
// scene switches off.
std::optional<std::string> attachVolumesProblem(const GameManager& manager);
// Every parking pose a level's row names, the 17 animals and the three places of entry 12.
std::optional<std::string> scenePosesProblem(const GameManager& manager);
// Deck 6 of the level-4 ship, the arriving ship's child 0, the forklift scene's child 2.
std::optional<std::string> sceneChildrenProblem(const GameManager& manager);

}  // namespace game
