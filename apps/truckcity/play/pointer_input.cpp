#include "apps/truckcity/play/pointer_input.hpp"

#include <SDL2/SDL_touch.h>

namespace app {

void PointerInput::event(const SDL_Event& e, float width, float height) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return;
            pointer_.x = static_cast<float>(e.motion.x);
            pointer_.y = static_cast<float>(e.motion.y);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                fingerDown_)
                return;
            pointer_.x = static_cast<float>(e.button.x);
            pointer_.y = static_cast<float>(e.button.y);
            pointer_.down = e.type == SDL_MOUSEBUTTONDOWN;
            pressedThisFrame_ = pressedThisFrame_ || pointer_.down;
            return;
        case SDL_FINGERDOWN:
            if (fingerDown_) return;  // a second finger does not take the pointer
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            pressedThisFrame_ = true;
            [[fallthrough]];
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            pointer_.x = e.tfinger.x * width;
            pointer_.y = e.tfinger.y * height;
            pointer_.down = e.type != SDL_FINGERUP;
            fingerDown_ = pointer_.down;
            return;
        case SDL_WINDOWEVENT:
            // Out of the window the mouse points at nothing, unless it is dragging something.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && !pointer_.down)
                pointer_.x = pointer_.y = kNowhere;
            return;
        default:
            return;
    }
}

Pointer PointerInput::frame() {
    Pointer now = pointer_;
    now.down = pointer_.down || pressedThisFrame_;
    pressedThisFrame_ = false;
    return now;
}

}  // namespace app
