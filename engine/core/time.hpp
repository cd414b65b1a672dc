#pragma once
// The clock of a run. Game time is scaled; real (unscaled) time keeps going while game time is
// held, for what must run during a full-screen ad.

#include <cstdint>

namespace engine {

struct Time {
    float timeScale = 1;  // 0 holds game time: no wait advances, no fixed step runs
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = -1;  // a request to the host; -1 or 0 mean "as the platform likes"

    double time = 0;  // scaled seconds since the run began
    double unscaledTime = 0;
    float deltaTime = 0;  // scaled; reads fixedDeltaTime inside fixed steps
    float unscaledDeltaTime = 0;
    std::uint64_t frameCount = 0;
    double fixedAccumulator = 0;
    bool inFixedStep = false;
};

}  // namespace engine
