#pragma once
// A camera of the scene: where the view is drawn from (its object's pose) and how far it
// sees. The gameplay scene shortens the main camera's far clip plane on devices with little
// memory; the window draws through the one that ranks first (`depth`).

#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/vec3.hpp"

namespace engine {

class Scene;

class Camera : public Component {
public:
    float farClipPlane = 1000;  // metres
    float nearClipPlane = 0.3f;
    float fieldOfView = 60;  // vertical, in degrees
    // Of the cameras shown and switched on, the window draws through the one of the highest
    // depth (the later in the scene among equals): a closing scene's view camera outranks
    // the following camera while it is shown. A following camera (VehicleCamera) that
    // follows nothing steps aside for the others: the scripts have taken the view.
    float depth = 0;

    // Whether `point` (in the world) shows in the picture this camera takes at `aspect`
    // (width over height): ahead of it, between its clip planes and within its field of view.
    bool inPicture(Vec3 point, float aspect) const;
    // The clip planes and the field of view as the window draws with them.
    float drawnNearClip() const;
    float drawnFarClip() const;
    float drawnFieldOfView() const;
};

// The camera a frame is seen through: of the shown, switched-on cameras, the one of the
// highest depth (the later in the scene among equals). A following camera (VehicleCamera) that
// follows nothing steps aside for the others: the scripts have taken the view. None when no
// camera is shown.
const Camera* viewCamera(const std::vector<Camera*>& cameras);
const Camera* viewCamera(const Scene& scene);

}  // namespace engine
