#pragma once
// The window's game steps: a fixed frame time at the run's frame rate (at 50 a second, one
// physics step a frame), however fast the screen draws. The window asks how many frames are
// due for the real time that passed and draws once after them, so a window run is the same
// game as a headless one and a replay of it reproduces it.

#include <algorithm>

namespace app {

class FrameClock {
public:
    static constexpr int kFramesPerSecond = 50;
    static constexpr int kMostFramesPerDraw = 5;  // a stall is not a leap of the truck

    explicit FrameClock(int framesPerSecond = kFramesPerSecond) : step_(1.0 / framesPerSecond) {}
    double step() const { return step_; }

    // Frames due after `realSeconds` more of real time, played at `speed` (1 real time,
    // 0 paused). Time beyond a few frames is dropped rather than owed.
    int framesDue(double realSeconds, double speed = 1) {
        owed_ += std::max(0.0, realSeconds) * speed;
        const int due = std::min(kMostFramesPerDraw, static_cast<int>(owed_ / step_ + 1e-9));
        owed_ = due == kMostFramesPerDraw ? 0 : std::max(0.0, owed_ - due * step_);
        return due;
    }

private:
    double step_;
    double owed_ = 0;
};

}  // namespace app
