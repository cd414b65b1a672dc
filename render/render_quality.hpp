#pragma once
// How much the renderer spends on a frame, chosen from the device's quality level (the level
// set-up picks it from the device's memory): the sun's shadow map, how far shapes are drawn
// and how many particles fly. The flat look draws shapes and sky only, as a baseline.

namespace render {

struct RenderQuality {
    int shadowMapSize = 0;      // texels along a side; 0: no shadows
    float shadowDistance = 0;   // metres from the camera that shadows reach
    float drawDistance = 1000;  // metres; shapes further away are left out
    int maxParticles = 0;       // 0: no particles
    bool operator==(const RenderQuality&) const = default;
};

// Levels 1 (cheapest) to 3; a level outside that range is read as the nearest one.
RenderQuality renderQualityFor(int qualityLevel);
// Shapes and sky only: no shadow map, no particles.
RenderQuality flatQuality();

}  // namespace render
