#pragma once
// How much the renderer spends on a frame, chosen from the device's quality level (the level
// set-up picks it from the device's memory): the sun's shadow map, how far shapes are drawn
// and how many particles fly; and from the renderer, how many pixels the scene is drawn at.
// The flat look draws shapes and sky only, as a baseline.

#include <string_view>

namespace render {

struct RenderQuality {
    int shadowMapSize = 0;      // texels along a side; 0: no shadows
    float shadowDistance = 0;   // metres from the camera that shadows reach
    float drawDistance = 1000;  // metres; shapes further away are left out
    int maxParticles = 0;       // 0: no particles
    // The share of the window's width and height the scene is drawn at, then stretched over
    // it (the UI stays sharp): 1 on a graphics chip, less where the processor draws.
    float renderScale = 1;
    bool operator==(const RenderQuality&) const = default;
};

// The side of the shadow map the renderer draws for `quality`: the tier's size in step with
// the render scale, so a smaller picture gets as many texels to each of its pixels as a full
// one (a software renderer two thirds as many along a side); 0: no shadows.
int shadowMapSizeFor(const RenderQuality& quality);

// Levels 1 (cheapest) to 3; a level outside that range is read as the nearest one.
RenderQuality renderQualityFor(int qualityLevel);
// Shapes and sky only: no shadow map, no particles.
RenderQuality flatQuality();

// The scene's render scale on the OpenGL renderer of that name (GL_RENDERER): two thirds
// on a software renderer (Mesa's llvmpipe or softpipe, the browser's SwiftShader), else 1.
float renderScaleFor(std::string_view glRenderer);

}  // namespace render
