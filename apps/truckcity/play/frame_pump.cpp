#include "apps/truckcity/play/frame_pump.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace app {

#ifdef __EMSCRIPTEN__

namespace {

std::function<bool()>& browserFrame() {
    static std::function<bool()> frame;
    return frame;
}

void callBrowserFrame() {
    if (!browserFrame()()) emscripten_cancel_main_loop();
}

}  // namespace

// The frame rate is the display's (0); "simulate an infinite loop" leaves play() without
// unwinding it, so its window, game and locals stay alive for the frames to come.
void pumpFrames(std::function<bool()> frame) {
    browserFrame() = std::move(frame);
    emscripten_set_main_loop(callBrowserFrame, 0, true);
}

#else

void pumpFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

}  // namespace app
