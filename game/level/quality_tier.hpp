#pragma once
// The rendering quality a device gets from the memory it reports.

namespace game {

struct QualityTier {
    int qualityLevel;
    float farClipPlane;
    bool showFence;  // the fence scenery costs too much below the middle tier

    bool operator==(const QualityTier&) const = default;
};

// Above 5000 MB: level 3, far clip 150. From 2050 to 5000 MB inclusive: level 2, far clip
// 110, so that no device falls between the tiers. Below 2050 MB: level 1, far clip 60 and no
// fence.
constexpr QualityTier qualityTierFor(int totalMemoryMB) {
    if (totalMemoryMB > 5000) return {3, 150.0f, true};
    if (totalMemoryMB >= 2050) return {2, 110.0f, true};
    return {1, 60.0f, false};
}

}  // namespace game
