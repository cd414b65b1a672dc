#pragma once
// A camera of the scene: where the view is drawn from (its object's pose) and how far it
// sees. The gameplay scene shortens the main camera's far clip plane on devices with little
// memory; the window draws through the camera that is active and enabled.

#include "engine/core/component.hpp"

namespace engine {

class Camera : public Component {
public:
    float farClipPlane = 1000;  // metres
    float nearClipPlane = 0.3f;
    float fieldOfView = 60;  // vertical, in degrees
};

}  // namespace engine
