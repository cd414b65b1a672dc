#pragma once
// The window's pointer, read from the window's own mouse and touch events. Dear ImGui's SDL
// back end reads the mouse from the desktop's global pointer state instead, and on X11 that
// state stops following the mouse once a button has captured it: a drag did not move, and
// after a click the pointer stood where the click was until the next press. The events always
// say where the pointer is, in the window's points, whether a person or a test moves it.
//
// A finger is the pointer while it touches; the mouse events SDL makes up from a touch are
// left out, so that one touch is one pointer.

#include <deque>

#include <SDL2/SDL_events.h>

#include "apps/truckcity/play/game_window.hpp"

namespace app {

class PointerInput {
public:
    // `width` and `height`: the window's size in points, where a finger's place (0 to 1) lands.
    void event(const SDL_Event& event, float width, float height);
    // The pointer for the frame about to be drawn; call once per frame. Each press and each
    // release gets a frame of its own, in the order they came: on a slow frame a release and
    // the next press (the end of a drag and a click on a button) would otherwise merge into
    // one long hold, and the click would be lost; and a click shorter than a frame still
    // reaches the button.
    Pointer frame();

private:
    struct Step {
        Pointer pointer;
        bool moved;  // a drag's move after its press, not a press or a release
    };
    void moveTo(float x, float y);
    void press(float x, float y, bool down);

    static constexpr float kNowhere = -1e9f;      // off the window, as ImGui takes it
    Pointer pointer_{kNowhere, kNowhere, false};  // the latest, until the first event
    std::deque<Step> pending_;                    // not yet handed to a frame, oldest first
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace app
