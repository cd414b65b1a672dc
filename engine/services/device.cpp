/*
 * Holds device settings as plain values that other code reads back. The setters here check their
 * argument before storing it, so a call that throws leaves the earlier state untouched. Total
 * memory comes from the override if there is one, else from a host reading cached on first use.
 */
#include "engine/services/device.hpp"

#include "engine/core/error.hpp"
#include "engine/services/host_probe.hpp"
#include "engine/services/log.hpp"

namespace engine {

SleepTimeout SleepTimeout::after(int seconds) {
    if (seconds <= 0)
        throw Error("a screen sleep timeout of " + std::to_string(seconds) +
                    " seconds: it must be above 0 (or never, or the system's setting)");
    return {Kind::Seconds, seconds};
}

const char* toString(LoadingPriority priority) {
    switch (priority) {
        case LoadingPriority::Low:
            return "low";
        case LoadingPriority::BelowNormal:
            return "below normal";
        case LoadingPriority::Normal:
            return "normal";
        case LoadingPriority::High:
            return "high";
    }
    return "?";
}

int Device::totalMemoryMB() const {
    // An override of 0 is honoured too, because the test is for presence, not for a nonzero value.
    if (memoryOverride_) return *memoryOverride_;
    // Read once: a machine's memory does not change while the game runs.
    if (!hostMemoryRead_) {
        // Set before the probe runs, so a failed read is logged once and later calls return 0
        // without trying again.
        hostMemoryRead_ = true;
        hostMemory_ = hostTotalMemoryMB();
        if (!hostMemory_)
            log_.write("could not read the total memory from /proc/meminfo; reporting 0 MB");
    }
    return hostMemory_.value_or(0);
}

void Device::overrideTotalMemoryMB(int megabytes) {
    if (megabytes < 0)
        throw Error("a device memory of " + std::to_string(megabytes) + " MB: it can't be below 0");
    memoryOverride_ = megabytes;
}

void Device::setQualityLevel(int level, bool applyExpensiveChanges) {
    if (level < kLowestQuality || level > kHighestQuality)
        throw Error("rendering quality level " + std::to_string(level) +
                    " does not exist; levels run from " + std::to_string(kLowestQuality) + " to " +
                    std::to_string(kHighestQuality));
    quality_ = level;
    expensiveApplied_ = applyExpensiveChanges;
    // Counts calls, not differences: setting level 3 while already at 3 still adds one.
    ++qualityChanges_;
}

void Device::setSleepTimeout(SleepTimeout timeout) {
    // The struct's fields are public, so {Kind::Seconds, 0} can be built without after(); this
    // catches it.
    if (timeout.kind == SleepTimeout::Kind::Seconds && timeout.seconds <= 0)
        timeout = SleepTimeout::after(timeout.seconds);  // throws, naming the value
    sleep_ = timeout;
}

}  // namespace engine
