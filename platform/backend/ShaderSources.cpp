/*
 * Holds the GLSL text of two programs: a surface one for meshes, with lights, emission and fog,
 * and a flat one for ready-made triangles, with optional partial fills. Attribute and uniform
 * names are the link to the C++ side, which finds them by string, so a rename must be made in both
 * places. Both programs read the same four vertex attributes.
 */
#include "platform/backend/ShaderSources.h"

namespace platform {

// The world position is kept apart from the clip position because fog needs the distance to the
// camera. Texture scale sits in xy and offset in zw, so (1, 1, 0, 0) leaves the UVs unchanged.
const char* const ShaderSources::kSurfaceVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalModel;
uniform mat4 uViewProjection;
uniform vec4 uTextureScaleOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalModel) * aNormal;
    vUv = aUv * uTextureScaleOffset.xy + uTextureScaleOffset.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Alpha testing comes first, so discarded pixels skip the lighting. Normals are flipped on back
// faces to light both sides of a surface. Emission is added after the light, so it shows in the
// dark. With linear fog from 10 to 50, a point 30 away gets f = 20 / 40 = 0.5, half its own colour
// and half fog; the 1e-4 floor avoids dividing by zero when start and end are equal.
const char* const ShaderSources::kSurfaceFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uMainTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform int uAlphaTest;
uniform float uCutoff;
uniform int uPremultiply;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParameters;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTexture, vUv) * uColor * vColor;
    if (uAlphaTest == 1 && albedo.a < uCutoff) discard;
    vec3 rgb = albedo.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) {
            light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
        }
        rgb *= light;
    }
    rgb += uEmission;
    if (uPremultiply == 1) rgb *= albedo.a;
    if (uFogMode != 0) {
        float d = distance(vWorld, uCameraPosition);
        float f = 1.0;
        if (uFogMode == 1) f = (uFogParameters.z - d) / max(uFogParameters.z - uFogParameters.y, 1e-4);
        else if (uFogMode == 2) f = exp(-uFogParameters.x * d);
        else f = exp(-(uFogParameters.x * d) * (uFogParameters.x * d));
        rgb = mix(uFogColor, rgb, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

// Positions arrive in world space, so there is no model matrix. Nothing is lit here, so the
// normal's xy carries the place within the element that the fill test below needs. With a
// horizontal fill of 0.25, pixels up to 0.25 stay, or from 0.75 on when reversed. In a radial
// fill, an angle rounded to just under 360 counts as 0, so the starting edge is not cut away.
const char* const ShaderSources::kFlatVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFill = aNormal.xy;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uFill: 0 none, 1 horizontal, 2 vertical, 3 radial. vFill runs 0..1 over the element's
// rectangle from its lower-left; radial sweeps measure angles there, turning clockwise on
// the screen from uStart (or counter-clockwise towards it).
const char* const ShaderSources::kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vFill;
uniform sampler2D uMainTexture;
uniform vec4 uColor;
uniform int uAlphaTest;
uniform float uCutoff;
uniform int uPremultiply;
uniform int uFill;
uniform float uFillAmount;
uniform int uFillReversed;
uniform vec2 uFillCentre;
uniform vec2 uFillStart;
uniform float uFillSpan;
uniform int uFillClockwise;
out vec4 fragColor;
const float kSlack = 1e-5;
float ClockwiseAngle(vec2 from, vec2 to) {
    float cw = -degrees(atan(from.x * to.y - from.y * to.x, dot(from, to)));
    return cw < 0.0 ? cw + 360.0 : cw;
}
void main() {
    if (uFill == 1 || uFill == 2) {
        float p = uFill == 1 ? vFill.x : vFill.y;
        if (uFillReversed == 0 ? p > uFillAmount + kSlack : p < 1.0 - uFillAmount - kSlack) discard;
    } else if (uFill == 3) {
        vec2 d = vFill - uFillCentre;
        if (dot(d, d) >= 1e-12) {
            float angle = uFillClockwise == 1 ? ClockwiseAngle(uFillStart, d) : ClockwiseAngle(d, uFillStart);
            if (angle > uFillSpan + kSlack && angle < 360.0 - kSlack) discard;
            if (angle >= 360.0 - kSlack) angle = 0.0;
            if (angle > uFillAmount * uFillSpan + kSlack) discard;
        }
    }
    vec4 c = texture(uMainTexture, vUv) * vColor * uColor;
    if (uAlphaTest == 1 && c.a < uCutoff) discard;
    if (uPremultiply == 1) c.rgb *= c.a;
    fragColor = c;
}
)";

}  // namespace platform
