#pragma once
// The floor under the whole city. Walls, buildings and water keep trucks in, but should a
// body still get past them (a bad spawn, a glitch through a wall), it falls for ever: this
// component notices the player's truck, the vehicle being driven or the level's trailer
// sinking below the lowest ground and ends the level through the fail outcome, as water does,
// with a line in the log saying what fell and where.

#include "engine/core/component.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class WorldFloor : public engine::Component {
public:
    // Metres: the height below every ground, quay and riverbed of the city.
    float lowestGround = -20;

    void fixedUpdate() override;

    // Whether the level has already been failed by a fall (once per level).
    bool fellOut() const { return fellOut_; }

private:
    bool belowFloor(const engine::SceneObject* object) const;
    void failLevel(const engine::SceneObject& fallen);

    bool fellOut_ = false;
};

}  // namespace game
