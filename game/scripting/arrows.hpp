#pragma once
// A group of three guidance arrows that light one after another, endlessly, pointing the
// driver along the road. The cycle starts the first time the group is shown and stops for
// good when it is hidden (its start does not run again).

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class Arrows : public engine::Component {
public:
    engine::ObjectRef Arrow1;
    engine::ObjectRef Arrow2;
    engine::ObjectRef Arrow3;
    float Speed = 0;  // seconds of game time each arrow stays lit

    void start() override;
    engine::TimedSequence Arrowss();
};

}  // namespace game
