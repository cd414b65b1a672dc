/*
 * Keeps a list of the fingers on the screen, updated from SDL's touch events, and remembers which
 * one is the pointer. Callers feed events to take and read the rest through others.
 */
#include "apps/truckcity/play/fingers.hpp"

#include <algorithm>

#include <SDL2/SDL.h>

namespace app {

void Fingers::turnOffTouchMouse() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

void Fingers::take(const SDL_Event& event, float width, float height) {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION &&
        event.type != SDL_FINGERUP)
        return;
    const SDL_TouchFingerEvent& f = event.tfinger;
    // SDL gives finger positions as fractions of the window: 0.5 across a width of 1280 is 640.
    const render::TouchPoint at{f.x * width, f.y * height};
    const auto known = std::find_if(down_.begin(), down_.end(),
                                    [&](const Finger& d) { return d.id == f.fingerId; });
    if (event.type == SDL_FINGERDOWN) {
        // A finger already down is not promoted when the pointer lifts. With 1 and 2 down and 1
        // lifted, 2 stays a driving finger and the next to land becomes the pointer.
        if (!pointer_) pointer_ = f.fingerId;
        // A repeated down event for the same finger adds no second entry.
        if (known == down_.end()) down_.push_back({f.fingerId, at});
    } else if (event.type == SDL_FINGERMOTION) {
        if (known != down_.end()) known->at = at;
    } else {
        if (known != down_.end()) down_.erase(known);
        if (pointer_ == f.fingerId) pointer_.reset();
    }
}

std::vector<render::TouchPoint> Fingers::others() const {
    std::vector<render::TouchPoint> points;
    // With no pointer set the comparison is true for each finger, so all are returned.
    for (const Finger& f : down_)
        if (f.id != pointer_) points.push_back(f.at);
    return points;
}

}  // namespace app
