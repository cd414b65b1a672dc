#pragma once
// The fingers on a touch screen besides the pointer's own: PointerInput takes the first
// finger down as the pointer (buttons, sliders, pedals); every further finger goes to the
// driving controls (render/touch_input.hpp), so one finger steers while another holds the
// throttle.

#include <optional>
#include <vector>

#include <SDL2/SDL_events.h>

#include "render/touch_input.hpp"

namespace app {

class Fingers {
public:
    // SDL's own mouse made of the first finger would reach ImGui's back end as a second
    // pointer; the window host turns it off.
    static void turnOffTouchMouse();

    // Takes SDL_FINGERDOWN, SDL_FINGERMOTION and SDL_FINGERUP; ignores any other event.
    // `width` and `height` are the window's size in points, the mouse's measure.
    void take(const SDL_Event& event, float width, float height);
    // The fingers down now besides the pointer's.
    std::vector<render::TouchPoint> others() const;

private:
    struct Finger {
        SDL_FingerID id = 0;
        render::TouchPoint at;
    };
    std::vector<Finger> down_;
    // The pointer's finger, as PointerInput chooses it: the one that came down while no
    // finger was the pointer.
    std::optional<SDL_FingerID> pointer_;
};

}  // namespace app
