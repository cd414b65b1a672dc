#pragma once
// The device the game runs on, as the game sees it: its memory, the rendering quality it
// was given, how long the screen may stay on without a touch, and how hard background scene
// loading may work. The values hold state for the window and tests to read. Main thread only.

#include <optional>
#include <string>

namespace engine {

class Log;

// How long the screen stays lit without input.
struct SleepTimeout {
    enum class Kind { SystemSetting, Never, Seconds };
    Kind kind = Kind::SystemSetting;
    int seconds = 0;  // for Kind::Seconds only; always above 0 there

    static SleepTimeout systemSetting() { return {}; }
    static SleepTimeout never() { return {Kind::Never, 0}; }
    // Throws engine::Error for 0 or fewer seconds.
    static SleepTimeout after(int seconds);
    bool operator==(const SleepTimeout&) const = default;
};

enum class LoadingPriority { Low, BelowNormal, Normal, High };
const char* toString(LoadingPriority priority);

class Device {
public:
    static constexpr int kLowestQuality = 1;
    static constexpr int kHighestQuality = 3;

    explicit Device(Log& log) : log_(log) {}

    // The host's MemTotal from /proc/meminfo unless overridden; 0 when it can't be read.
    int totalMemoryMB() const;
    void overrideTotalMemoryMB(int megabytes);  // throws engine::Error below 0
    void clearMemoryOverride() { memoryOverride_.reset(); }

    int qualityLevel() const { return quality_; }
    // Levels run from 1 (cheapest) to 3; another number throws engine::Error. The expensive
    // changes (anti-aliasing, shadow maps rebuilt) are applied when asked for.
    void setQualityLevel(int level, bool applyExpensiveChanges = true);
    // Whether the last quality change applied its expensive changes, and how many changes
    // there were: the renderer rebuilds once per change.
    bool expensiveChangesApplied() const { return expensiveApplied_; }
    int qualityChanges() const { return qualityChanges_; }

    SleepTimeout sleepTimeout() const { return sleep_; }
    void setSleepTimeout(SleepTimeout timeout);

    LoadingPriority backgroundLoadingPriority() const { return loadingPriority_; }
    void setBackgroundLoadingPriority(LoadingPriority priority) { loadingPriority_ = priority; }

private:
    Log& log_;
    std::optional<int> memoryOverride_;
    mutable std::optional<int> hostMemory_;
    mutable bool hostMemoryRead_ = false;
    int quality_ = kHighestQuality;
    bool expensiveApplied_ = false;
    int qualityChanges_ = 0;
    SleepTimeout sleep_;
    LoadingPriority loadingPriority_ = LoadingPriority::Normal;
};

}  // namespace engine
