#pragma once
// Who calls the window's frames. Natively a loop of our own; in the browser the page's frame
// callback (requestAnimationFrame), which returns to the browser after every frame, so the
// page stays responsive without the game's stack being suspended.

#include <functional>

namespace app {

// Calls `frame` until it answers false. Natively it returns then. In the browser it returns
// at once and never again: the page goes on calling `frame`, and everything `frame` refers
// to must outlive the call (the browser host never unwinds play()'s stack frame).
void pumpFrames(std::function<bool()> frame);

// The mean wall time of the last frames the pump called, in milliseconds (0 before any).
double meanFrameMilliseconds();

}  // namespace app
