#include "apps/truckcity/play/pointer_input.hpp"

#include <SDL2/SDL_touch.h>

namespace app {

void PointerInput::moveTo(float x, float y) {
    pointer_.x = x;
    pointer_.y = y;
    // A drag that moves before the frame that sees its press keeps its last place for the
    // frame after: the knob follows, even if press, drag and release came in one slow frame.
    if (!pending_.empty() && pending_.back().pointer.down) {
        if (!pending_.back().moved) pending_.push_back({pointer_, true});
        pending_.back().pointer = pointer_;
    }
}

void PointerInput::press(float x, float y, bool down) {
    pointer_ = {x, y, down};
    pending_.push_back({pointer_, false});
}

void PointerInput::event(const SDL_Event& e, float width, float height) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return;
            moveTo(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                fingerDown_)
                return;
            press(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                  e.type == SDL_MOUSEBUTTONDOWN);
            return;
        case SDL_FINGERDOWN:
            if (fingerDown_) return;  // a second finger does not take the pointer
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            press(e.tfinger.x * width, e.tfinger.y * height, true);
            return;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_)
                moveTo(e.tfinger.x * width, e.tfinger.y * height);
            return;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            fingerDown_ = false;
            press(e.tfinger.x * width, e.tfinger.y * height, false);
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
    if (pending_.empty()) return pointer_;
    const Pointer next = pending_.front().pointer;
    pending_.pop_front();
    return next;
}

}  // namespace app
