#pragma once
// A group of three guidance arrows that light one after another, endlessly, pointing the
// driver along the road. The cycle starts the first time the group is shown and stops for
// good when it is hidden (its start does not run again).

#include "engine/core/component.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class Arrows : public engine::Component {
public:
    engine::SceneObject* Arrow1 = nullptr;
    engine::SceneObject* Arrow2 = nullptr;
    engine::SceneObject* Arrow3 = nullptr;
    float Speed = 0;  // seconds of game time each arrow stays lit

    void start() override;
    engine::TimedSequence Arrowss();
};

}  // namespace game
