#pragma once
// A view camera that several levels share (the closing views of the player's truck) stands
// wherever the current level parks: each time it is shown it takes the pose of the level's own
// entry in `views`, so one camera object looks at the right place in every level. An entry
// with children stands for them, one view for each place the level parks: the camera takes
// the one nearest the player's truck (the fish level's first ring, where its crane works). A level
// without an entry leaves the camera where the scene put it.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class LevelViewpoint : public engine::Component {
public:
    std::vector<engine::ObjectRef> views;  // indexed by level

    void onEnable() override;

    // The view an entry gives with the truck there: the entry itself, or the child of it
    // nearest the truck (the first child when there is no truck).
    static const engine::SceneObject& viewNear(const engine::SceneObject& view,
                                               const engine::SceneObject* truck);
};

}  // namespace game
