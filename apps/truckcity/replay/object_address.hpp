#pragma once
// How a replay names the object that took an input: its scene, then the names from a root
// down, each with "#k" when it is the k-th (from 0) of its siblings under that name, as in
// "GamePlay:Canvas/Panels/Button#1". Names are written with %XX for the characters that mean
// something here (% / # : and spaces), so any name the scene files allow comes back.

#include <string>
#include <string_view>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

std::string escapedName(std::string_view name);
// False when `text` holds a % that is not followed by two hex digits.
bool unescapeName(std::string_view text, std::string& name);

std::string addressOf(const engine::SceneObject& object);
// The object in the active scene or the whole run's scene; nullptr and `problem` when none.
engine::SceneObject* objectAt(engine::Engine& engine, std::string_view address,
                              std::string& problem);

}  // namespace app
