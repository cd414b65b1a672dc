#pragma once
// Eases the vehicle camera's follow height and distance toward the targets the level scripts
// set here, so that every change of view is a glide; and, while the player's SmoothCam flag
// is set, glides its own object to the level's viewpoint. The scripts never set the camera's
// two values directly: this component writes them every frame.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/weak_ref.hpp"
#include "game/stage/pose_easing.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class SmoothCameraMove : public engine::Component {
public:
    // Published in the start step, which runs before the level manager's (execution order).
    static inline engine::Published<SmoothCameraMove> instance;

    static constexpr float kViewpointRate = 1.7f;

    float gaterhight = 0;          // current follow height, eased
    float GievnValueHight = 0;     // target follow height
    float gaterDistance = 0;       // current follow distance, eased
    float GivenValueDistance = 0;  // target follow distance
    float speed = 0;               // easing rate of height and distance, per second
    // The viewpoint of each level; an entry may be missing.
    std::vector<engine::ObjectRef> target;

    void start() override;
    void update() override;

private:
    void frameLowTrucks();
    void glideToViewpoint(float dt);
    void easeFollowCamera(float dt);
};

}  // namespace game
