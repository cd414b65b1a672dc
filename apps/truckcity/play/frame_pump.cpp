#include "apps/truckcity/play/frame_pump.hpp"

#include <array>
#include <chrono>
#include <numeric>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace app {

namespace {

// The last 60 frames' times, for a figure of how fast a frame is on this device.
class FrameTimes {
public:
    void add(double milliseconds) {
        times_[next_++ % times_.size()] = milliseconds;
        count_ = std::min(count_ + 1, times_.size());
    }
    double mean() const {
        return count_ ? std::accumulate(times_.begin(), times_.begin() + count_, 0.0) / count_ : 0;
    }

private:
    std::array<double, 60> times_{};
    std::size_t next_ = 0, count_ = 0;
};

FrameTimes& frameTimes() {
    static FrameTimes times;
    return times;
}

// Calls the frame and notes how long it took.
bool timedFrame(const std::function<bool()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    const bool more = frame();
    frameTimes().add(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    return more;
}

}  // namespace

double meanFrameMilliseconds() {
    return frameTimes().mean();
}

#ifdef __EMSCRIPTEN__

namespace {

std::function<bool()>& browserFrame() {
    static std::function<bool()> frame;
    return frame;
}

void callBrowserFrame() {
    if (!timedFrame(browserFrame())) emscripten_cancel_main_loop();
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
    const std::function<bool()> run = std::move(frame);
    while (timedFrame(run)) {
    }
}

#endif

}  // namespace app
