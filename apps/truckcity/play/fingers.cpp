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
    const float x = f.x * width, y = f.y * height;
    const auto known = std::find_if(down_.begin(), down_.end(), [&](const Finger& d) {
        return d.id == f.fingerId && !d.lifted;
    });
    if (event.type == SDL_FINGERDOWN) {
        down_.push_back({f.fingerId, x, y});
    } else if (known != down_.end()) {
        known->x = x;
        known->y = y;
        known->lifted = event.type == SDL_FINGERUP;
    }
}

const Pointer* Fingers::primary() {
    if (down_.empty()) return nullptr;
    Finger& first = down_.front();
    const bool letGo = first.lifted && first.shown;
    pointer_ = {first.x, first.y, !letGo};
    first.shown = true;
    first.liftShown = letGo;
    return &pointer_;
}

std::vector<render::TouchPoint> Fingers::others() const {
    std::vector<render::TouchPoint> points;
    for (std::size_t i = 1; i < down_.size(); ++i)
        if (!down_[i].lifted) points.push_back({down_[i].x, down_[i].y});
    return points;
}

void Fingers::endFrame() {
    if (!down_.empty() && down_.front().liftShown) down_.erase(down_.begin());
    // A finger after the first needs no showing: it is simply not held any more.
    if (down_.size() > 1)
        down_.erase(std::remove_if(down_.begin() + 1, down_.end(),
                                   [](const Finger& f) { return f.lifted; }),
                    down_.end());
}

}  // namespace app
