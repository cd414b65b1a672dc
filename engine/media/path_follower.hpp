#pragma once
// Walks its object along a path of waypoint objects at a steady speed, in game time: the
// cows and sheep walking into a trailer, the oil man walking to the tank. Enabling it starts
// (or resumes) the walk; it stops at the last waypoint, or goes round again when it loops.
// While it walks, the object turns to face where it is going (about the vertical only).

#include <cstddef>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"

namespace engine {

class SceneObject;

class PathFollower : public Component {
public:
    std::vector<ObjectRef> waypoints;
    float speed = 1;  // metres per second of game time
    bool loop = false;
    bool faceDirection = true;

    // The waypoint being walked to; equals the number of waypoints once the walk is over.
    std::size_t nextWaypoint() const { return next_; }
    bool finished() const { return !loop && next_ >= waypoints.size(); }
    // Back to walking toward the first waypoint.
    void restart() { next_ = 0; }

    void update() override;

private:
    void faceAlong(Vec3 direction);

    std::size_t next_ = 0;
};

}  // namespace engine
