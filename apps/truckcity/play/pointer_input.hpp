#pragma once
// The window's pointer, read from the window's own mouse and touch events. Dear ImGui's SDL
// back end reads the mouse from the desktop's global pointer state instead, and on X11 that
// state stops following the mouse once a button has captured it: a drag did not move, and a
// click after a click landed where the first one was. The events always say where the pointer
// is, in the window's points, whether a person or a test moves it.
//
// A finger is the pointer while it touches; the mouse events SDL makes up from a touch are
// left out, so that one touch is one pointer.

#include <SDL2/SDL_events.h>

#include "apps/truckcity/play/game_window.hpp"

namespace app {

class PointerInput {
public:
    // `width` and `height`: the window's size in points, where a finger's place (0 to 1) lands.
    void event(const SDL_Event& event, float width, float height);
    // The pointer for the frame about to be drawn: down while held, and for one frame after a
    // press that was let go before any frame saw it, so that no click is shorter than a frame.
    // Call once per frame.
    Pointer frame();

private:
    static constexpr float kNowhere = -1e9f;      // off the window, as ImGui takes it
    Pointer pointer_{kNowhere, kNowhere, false};  // until the first event
    bool pressedThisFrame_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace app
