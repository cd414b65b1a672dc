#pragma once
// The fingers on a touch screen, from SDL's finger events: the first finger down is the
// pointer ImGui follows (buttons, sliders, pedals), every further one goes to the driving
// controls (render/touch_input.hpp), so one finger steers while another holds the throttle.
// A tap that comes down and lifts between two frames still presses for one frame.

#include <vector>

#include <SDL2/SDL_events.h>

#include "apps/truckcity/play/game_window.hpp"
#include "render/touch_input.hpp"

namespace app {

class Fingers {
public:
    // SDL's own mouse made of the first finger would press twice; the window host turns it
    // off and hands the fingers over itself.
    static void turnOffTouchMouse();

    // Takes SDL_FINGERDOWN, SDL_FINGERMOTION and SDL_FINGERUP; ignores any other event.
    // `width` and `height` are the window's size in points, the mouse's measure.
    void take(const SDL_Event& event, float width, float height);
    // Once a frame, before drawing: the first finger as ImGui's pointer (up for one frame
    // after it lifts), or null with no finger on the screen (the mouse counts then).
    const Pointer* primary();
    // The fingers down besides the first.
    std::vector<render::TouchPoint> others() const;
    // After drawing: forgets the fingers whose lift has been shown.
    void endFrame();

private:
    struct Finger {
        SDL_FingerID id = 0;
        float x = 0, y = 0;
        bool shown = false;   // ImGui has seen it down
        bool lifted = false;  // up, to be shown as up once
        bool liftShown = false;
    };
    std::vector<Finger> down_;  // in the order they came down
    Pointer pointer_;
};

}  // namespace app
