#include "render/shaders.hpp"

namespace render {

std::string glslVersionLine(bool desktop) {
    return desktop ? "#version 330 core\n"
                   : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string shapeDefines(int pattern, bool shadows) {
    return "#define PATTERN " + std::to_string(pattern) + "\n#define SHADOWS " +
           (shadows ? "1" : "0") + "\n";
}

// One shape per instance. The software renderer pays for every instruction of a fragment
// shader on every pixel, and for little in a vertex shader: so the light, the fog's depth and
// where the fragment lies in the sun's shadow map are all worked out per vertex (each is exact
// when interpolated: the solids' faces are flat, and the depth and the shadow coordinates are
// linear in the position). The pattern is a define, so each pattern is its own short program.
const char* const kShapeVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iPatternColor;
layout(location = 8) in vec4 iSize;
layout(location = 9) in vec4 iOffset;
layout(location = 10) in vec4 aMaterial;  // a model's colour; alpha 1 where the shape's paints it

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSkyColor;

out vec3 vBase;
out vec3 vMarks;
out vec3 vAmbient;    // the light from the sky, on every side
out vec3 vSunLight;   // the light from the sun, where nothing shades it
out vec4 vFace;       // xy: the pattern's coordinates; zw: what the pattern needs besides
out float vDepth;     // metres ahead of the camera, for the fog
#if PATTERN == 1
flat out float vHalfWidth;
#endif
#if SHADOWS
uniform mat4 uSunSpace;       // world to the shadow map's coordinates and depth, all 0..1
uniform float uShadowReach;   // metres from the camera where the shadows have faded out
out vec4 vShadow;             // xyz: in the shadow map; w: how much of the shadow shows
#endif

// The two coordinates across the face the vertex is on, in metres.
vec2 faceCoordinates(vec3 local, vec3 n) {
    n = abs(n);
    if (n.y >= n.x && n.y >= n.z) return local.xz;
    if (n.x >= n.z) return local.zy;
    return local.xy;
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of a rotated, stretched unit solid: its stretch divided out twice.
    vec3 stretch = max(iSize.xyz, vec3(1e-4));
    vec3 n = normalize(mat3(model) * (aNormal / (stretch * stretch)));
    vec3 local = aPosition * iSize.xyz;
    vec2 uv = faceCoordinates(local, aNormal) / iColor.a + iOffset.xy;

    // A model's own colours, tinted by the shape's where the model is painted.
    vBase = aMaterial.rgb * mix(vec3(1.0), iColor.rgb, aMaterial.a);
    vMarks = iPatternColor.rgb;
    vAmbient = uSkyColor * (0.5 + 0.5 * n.y) * 0.45 + vec3(0.08);
    vSunLight = vec3(1.0, 0.96, 0.88) * max(dot(n, uSunDirection), 0.0) * 0.75;
    vFace = vec4(uv, 0.0, 0.0);
#if PATTERN == 1
    // asphalt grain in metres; across the road; along it, in dashes
    vFace = vec4(local.xz * 0.125, local.x, local.z / iColor.a + iOffset.y);
    vHalfWidth = 0.5 * iSize.x;
#elif PATTERN == 4
    vFace = vec4(uv * 0.5, step(0.5, abs(aNormal.y)), 0.0);  // two windows a tile; a roof
#elif PATTERN == 6
    vFace = vec4(uv * 0.25, 0.0, 0.0);
#endif
    vDepth = dot(world.xyz - uCameraPosition, uCameraForward);
#if SHADOWS
    vShadow = vec4((uSunSpace * world).xyz, 1.0 - smoothstep(0.7, 1.0, vDepth / uShadowReach));
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kShapeFragmentShader = R"(
in vec3 vBase;
in vec3 vMarks;
in vec3 vAmbient;
in vec3 vSunLight;
in vec4 vFace;
in float vDepth;
#if PATTERN == 1
flat in float vHalfWidth;
#endif

uniform mediump sampler2D uDetail;  // r grass, g asphalt, b water, a facades
uniform float uTime;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogInverseRange;

#if SHADOWS
in vec4 vShadow;
uniform highp sampler2DShadow uShadowMap;

// One filtered lookup blends the comparisons of the four nearest texels: a soft edge a texel
// wide. More lookups would soften it further, at a price a software renderer can't pay on
// every pixel.
float sunVisible() {
    float lit = texture(uShadowMap, vShadow.xyz);
    return 1.0 - (1.0 - lit) * vShadow.w;
}
#else
float sunVisible() { return 1.0; }
#endif

out vec4 fragColor;

vec3 albedo() {
    vec2 uv = vFace.xy;
#if PATTERN == 1  // a road along z: grained asphalt, a dashed centre line, solid edge lines
    float grain = texture(uDetail, uv).g;
    float across = abs(vFace.z);
    float centre = step(across, 0.12) * step(fract(vFace.w), 0.5);
    float edge = step(vHalfWidth - 0.45, across) * step(across, vHalfWidth - 0.25);
    return mix(vBase * (0.7 + grain * 0.7), vMarks, max(centre, edge));
#elif PATTERN == 2
    return mix(vBase, vMarks, step(0.5, fract(uv.x)));
#elif PATTERN == 3
    return mix(vBase, vMarks, mod(floor(uv.x) + floor(uv.y), 2.0));
#elif PATTERN == 4  // windows on the walls, a plain roof
    float pane = texture(uDetail, uv).a * (1.0 - vFace.z);
    return mix(vBase, vMarks * pane, min(pane * 4.0, 1.0));
#elif PATTERN == 5  // water: two layers of ripples flowing apart
    float ripple = texture(uDetail, uv * 0.5 + uTime * vec2(0.03, 0.02)).b * 0.6 +
                   texture(uDetail, uv * 0.9 - uTime * vec2(0.05, 0.0)).b * 0.4;
    return mix(vBase, vMarks, smoothstep(0.5, 0.75, ripple));
#elif PATTERN == 6
    return mix(vBase, vMarks, texture(uDetail, uv).r);
#else
    return vBase;
#endif
}

void main() {
    vec3 color = albedo() * (vAmbient + vSunLight * sunVisible());
    float fog = clamp((vDepth - uFogStart) * uFogInverseRange, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * fog), 1.0);
}
)";

// The sun's view of what casts a shadow: depth only.
const char* const kShadowCasterVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uSunViewProjection;
void main() {
    gl_Position = uSunViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

const char* const kShadowCasterFragmentShader = R"(
void main() {}
)";

// The sky on a grid of cells over the screen, its colour worked out at the grid's corners
// (fog at the horizon, blue above, the sun's glow), so that a pixel only blends: a third of
// the picture is sky, and a software renderer pays for every instruction there. A cell wholly
// below the horizon is left out: the sky there is the fog's colour (the sun stands high
// enough that its glow adds less than a step of 8 bits), which the frame is cleared to, and
// a software renderer would still pay for every pixel the ground already covers.
const char* const kSkyVertexShader = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
const int kColumns = 24;
const int kRows = 16;
out vec3 vColor;
vec2 clipAt(vec2 at) { return at / vec2(float(kColumns), float(kRows)) * 2.0 - 1.0; }
vec3 rayAt(vec2 clip) {
    vec4 far = uInverseViewProjection * vec4(clip, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(clip, -1.0, 1.0);
    return normalize(far.xyz / far.w - near.xyz / near.w);
}
void main() {
    const int corners[6] = int[6](0, 1, 2, 2, 1, 3);
    int cell = gl_VertexID / 6;
    int corner = corners[gl_VertexID - cell * 6];
    vec2 first = vec2(float(cell % kColumns), float(cell / kColumns));
    vec2 clip = clipAt(first + vec2(float(corner & 1), float(corner >> 1)));
    vec3 ray = rayAt(clip);
    float highest = max(max(rayAt(clipAt(first)).y, rayAt(clipAt(first + vec2(1.0, 0.0))).y),
                        max(rayAt(clipAt(first + vec2(0.0, 1.0))).y, rayAt(clipAt(first + 1.0)).y));
    vec3 color = mix(uFogColor, uSkyColor, sqrt(clamp(ray.y, 0.0, 1.0)));
    float sun = max(dot(ray, uSunDirection), 0.0);
    float s2 = sun * sun, s4 = s2 * s2;
    vColor = color + vec3(0.25, 0.2, 0.1) * s4 * s4 * s4;
    // On the far plane: drawn where nothing else is; below the horizon, outside the view.
    gl_Position = highest < 0.0 ? vec4(2.0, 2.0, 2.0, 1.0) : vec4(clip, 1.0, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// The sun's disc: a square about where the sun stands on the screen, on the far plane, added
// to the sky behind it.
const char* const kSunVertexShader = R"(
uniform vec2 uSunCentre;  // on the screen, -1..1
uniform vec2 uSunRadius;
out vec2 vCorner;
void main() {
    vCorner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    gl_Position = vec4(uSunCentre + vCorner * uSunRadius, 1.0, 1.0);
}
)";

const char* const kSunFragmentShader = R"(
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float disc = 1.0 - smoothstep(0.55, 1.0, dot(vCorner, vCorner));
    fragColor = vec4(1.0, 0.9, 0.7, disc);
}
)";

// The scene's smaller picture stretched over the window, filtered.
const char* const kStretchVertexShader = R"(
out vec2 vAt;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vAt = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kStretchFragmentShader = R"(
in vec2 vAt;
uniform mediump sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uPicture, vAt).rgb, 1.0);
}
)";

// Particles: camera-facing round puffs, one instance each, fading at the rim and into the fog.
const char* const kParticleVertexShader = R"(
layout(location = 0) in vec4 iPlace;  // xyz centre, w size in metres
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uFogStart;
uniform float uFogInverseRange;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec3 world = iPlace.xyz + (uCameraRight * corner.x + uCameraUp * corner.y) * (0.5 * iPlace.w);
    float fog = clamp((dot(world - uCameraPosition, uCameraForward) - uFogStart) * uFogInverseRange, 0.0, 1.0);
    vCorner = corner;
    vColor = vec4(iColor.rgb, iColor.a * (1.0 - fog));
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float rim = 1.0 - dot(vCorner, vCorner);
    fragColor = vec4(vColor.rgb, vColor.a * clamp(rim, 0.0, 1.0));
}
)";

}  // namespace render
