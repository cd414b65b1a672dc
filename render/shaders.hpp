#pragma once
// The renderer's shaders, written in the part of GLSL that OpenGL 3.3 core and OpenGL ES 3.0
// (WebGL 2) share; the version line is chosen at start-up for the context at hand.

#include <string>

namespace render {

// "#version 330 core" on desktop OpenGL, "#version 300 es" (with a float precision) on ES.
std::string glslVersionLine(bool desktop);

// The defines that make one shape program: its pattern (an index into
// engine::Shape::patterns()) and whether it looks up the sun's shadow map.
std::string shapeDefines(int pattern, bool shadows);

extern const char* const kShapeVertexShader;
extern const char* const kShapeFragmentShader;
extern const char* const kShadowCasterVertexShader;
extern const char* const kShadowCasterFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kSunVertexShader;
extern const char* const kSunFragmentShader;
extern const char* const kStretchVertexShader;
extern const char* const kStretchFragmentShader;
extern const char* const kParticleVertexShader;
extern const char* const kParticleFragmentShader;

}  // namespace render
