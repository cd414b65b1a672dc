/*
 * Turns a quality level and a renderer's name into the limits a frame is drawn within.
 */
#include "render/render_quality.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace render {

RenderQuality renderQualityFor(int qualityLevel) {
    switch (std::clamp(qualityLevel, 1, 3)) {
        case 1:
            // Shadow map side, shadow distance, draw distance, particles; renderScale keeps its
            // default of 1.
            return {512, 35, 60, 120};
        case 2:
            return {1024, 50, 110, 300};
        default:
            return {1024, 70, 150, 600};
    }
}

int shadowMapSizeFor(const RenderQuality& quality) {
    if (quality.shadowMapSize <= 0) return 0;
    constexpr int kStep = 64, kSmallest = 256;
    // Counted in steps of 64: 1024 at two thirds is 10.67 steps, rounded to 11, so 704 texels.
    const float scaled = static_cast<float>(quality.shadowMapSize) *
                         std::clamp(quality.renderScale, 0.0f, 1.0f) / kStep;
    return std::max(kSmallest, static_cast<int>(std::lround(scaled)) * kStep);
}

RenderQuality flatQuality() {
    return {0, 0, 1000, 0};
}

float renderScaleFor(std::string_view glRenderer) {
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (glRenderer.find(software) != std::string_view::npos) return 2.0f / 3;
    return 1;
}

}  // namespace render
