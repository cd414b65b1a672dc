#include "engine/media/camera.hpp"

#include "engine/core/type_registry.hpp"

TC_COMPONENT(engine::Camera, "Camera") {
    type.field("farClipPlane", &engine::Camera::farClipPlane)
        .field("nearClipPlane", &engine::Camera::nearClipPlane)
        .field("fieldOfView", &engine::Camera::fieldOfView)
        .field("depth", &engine::Camera::depth);
}
