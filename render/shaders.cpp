#include "render/shaders.hpp"

namespace render {

std::string glslVersionLine(bool desktop) {
    return desktop ? "#version 330 core\n"
                   : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

// One shape per instance; its pattern is worked out from where the fragment lies on the
// shape, in metres, so that a long road keeps its dashes six metres apart.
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

out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;       // on the shape, in metres from its centre
out vec3 vLocalNormal;
out vec4 vColor;
out vec3 vPatternColor;
out vec2 vOffset;
out vec3 vSize;

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The inverse transpose of a rotated, stretched unit solid: its stretch divided out twice.
    vec3 stretch = max(iSize.xyz, vec3(1e-4));
    vNormal = normalize(mat3(model) * (aNormal / (stretch * stretch)));
    vLocal = aPosition * iSize.xyz;
    vLocalNormal = aNormal;
    vColor = vec4(aMaterial.rgb * mix(vec3(1.0), iColor.rgb, aMaterial.a), iColor.a);
    vPatternColor = iPatternColor.rgb;
    vOffset = iOffset.xy;
    vSize = iSize.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const kShapeFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec4 vColor;
in vec3 vPatternColor;
in vec2 vOffset;
in vec3 vSize;

uniform int uPattern;        // 0 none, 1 road, 2 stripes, 3 checker, 4 windows, 5 water, 6 grass
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uTime;

out vec4 fragColor;

// A cheap hash without sin(), which software renderers pay dearly for.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

// The two coordinates across the face the fragment is on, in metres.
vec2 faceCoordinates() {
    vec3 n = abs(vLocalNormal);
    if (n.y >= n.x && n.y >= n.z) return vLocal.xz;
    if (n.x >= n.z) return vLocal.zy;
    return vLocal.xy;
}

vec3 patterned(vec3 base, vec3 marks) {
    float repeat = vColor.a;
    vec2 face = faceCoordinates();
    vec2 uv = face / repeat + vOffset;
    if (uPattern == 1) {  // a road along z: a dashed centre line, solid edge lines
        float across = abs(vLocal.x);
        float halfWidth = 0.5 * vSize.x;
        float dash = step(fract(vLocal.z / repeat + vOffset.y), 0.5);
        float centre = step(across, 0.12) * dash;
        float edge = step(halfWidth - 0.45, across) * step(across, halfWidth - 0.25);
        return mix(base, marks, max(centre, edge));
    }
    if (uPattern == 2) return mix(base, marks, step(0.5, fract(uv.x)));
    if (uPattern == 3) return mix(base, marks, mod(floor(uv.x) + floor(uv.y), 2.0));
    if (uPattern == 4) {  // lit windows on the walls, a plain roof
        if (abs(vLocalNormal.y) > 0.5) return base;
        vec2 cell = fract(uv);
        float window = step(0.2, cell.x) * step(cell.x, 0.8) * step(0.3, cell.y) * step(cell.y, 0.8);
        return mix(base, marks, window);
    }
    if (uPattern == 5) {  // water: moving ripples
        float ripple = noise(uv * 3.0 + vec2(uTime * 0.3, uTime * 0.2)) * 0.6 +
                       noise(uv * 7.0 - vec2(uTime * 0.5, 0.0)) * 0.4;
        return mix(base, marks, smoothstep(0.55, 0.9, ripple));
    }
    if (uPattern == 6) return mix(base, marks, noise(uv * 4.0));
    return base;
}

void main() {
    vec3 albedo = patterned(vColor.rgb, vPatternColor);
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, normalize(uSunDirection)), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 light = vec3(1.0, 0.96, 0.88) * sun * 0.75 + uSkyColor * sky * 0.45 + vec3(0.08);
    vec3 color = albedo * light;
    float distance = length(vWorld - uCameraPosition);
    float fog = clamp((distance - uFogStart) / max(uFogEnd - uFogStart, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * fog), 1.0);
}
)";

// The shapes flattened onto the ground along the sun's rays: a soft dark patch beneath each,
// fading with the fog.
const char* const kShadowVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProjection;
uniform mat4 uOntoGround;
out vec3 vWorld;
void main() {
    vec4 world = uOntoGround * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const kShadowFragmentShader = R"(
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    float distance = length(vWorld - uCameraPosition);
    float fog = clamp((distance - uFogStart) / max(uFogEnd - uFogStart, 1e-3), 0.0, 1.0);
    fragColor = vec4(0.0, 0.02, 0.05, 0.38 * (1.0 - fog));
}
)";

// A triangle over the whole screen; each pixel looks along its own ray.
const char* const kSkyVertexShader = R"(
out vec2 vClip;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vClip = corner * 2.0 - 1.0;
    gl_Position = vec4(vClip, 1.0, 1.0);  // on the far plane: drawn where nothing else is
}
)";

const char* const kSkyFragmentShader = R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uSunDirection;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = clamp(ray.y, 0.0, 1.0);
    vec3 color = mix(uFogColor, uSkyColor, pow(up, 0.6));
    float sun = max(dot(ray, normalize(uSunDirection)), 0.0);
    color += vec3(1.0, 0.9, 0.7) * pow(sun, 400.0) + vec3(0.25, 0.2, 0.1) * pow(sun, 12.0);
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace render
