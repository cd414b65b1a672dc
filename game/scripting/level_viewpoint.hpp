#pragma once
// A view camera that several levels share (the closing views of the player's truck) stands
// wherever the current level parks: each time it is shown it takes the pose of the level's own
// entry in `views`, so one camera object looks at the right place in every level. A level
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
};

}  // namespace game
