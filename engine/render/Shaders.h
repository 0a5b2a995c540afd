/*
 * Holds GLSL source text that becomes usable only once a version line, and for ES a default float
 * precision, is put in front of it, as no string here carries either. Data runs from vertex
 * attributes through a vertex stage to a fragment stage, and the two are joined purely by the
 * names and types of their in and out variables, so a change to one needs the same change in its
 * partner. The sprite and overlay vertex stages both output a smooth vUV and vColor, which their
 * fragment stages read. The surface pair passes its colour flat, so it does not mix with the
 * others. Attribute locations must match the caller's vertex layout.
 */
#pragma once

namespace engine::shaders {

// The renderer's shaders, without their first lines (see ShaderHeader): valid GLSL 3.30 core and
// GLSL ES 3.00 alike (explicit attribute locations, one output, no desktop-only built-ins).

/// Lit, unlit and rim-glow surfaces of meshes, drawn instanced: each instance brings its model and
/// normal matrices, its colour and its emission.
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 aModel;        // locations 3 to 6
layout(location = 7) in mat3 aNormalMatrix; // locations 7 to 9
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec3 aEmission;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vUV = aUV;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
flat in vec4 vColor;
flat in vec3 vEmission;
// 0 lit, 1 unlit, 2 rim glow, 3 glow sweep: fixed when the program is built for one kind of
// surface (SURFACE_MODE), so that the lit one holds no discard and hidden pixels are skipped early;
// such a program is built with a texture or without (SURFACE_TEXTURED), so that an untextured
// surface reads none.
#ifdef SURFACE_MODE
const int uMode = SURFACE_MODE;
const bool textured = SURFACE_TEXTURED != 0;
#else
uniform int uMode;
uniform float uHasTexture;
#define textured (uHasTexture > 0.5)
#endif
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection; // direction the light travels, of unit length
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uRim;            // rgb colour, a strength
uniform vec4 uFresnelColor;
uniform vec2 uFresnel;        // x power, y fill
uniform vec4 uGlowBound;      // viewport rectangle: x min, x max, y min, y max
uniform vec2 uGlowOffset;     // the stripe's offset
uniform vec2 uViewportSize;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uMode == 3) {
        vec2 p = gl_FragCoord.xy / max(uViewportSize, vec2(1.0));
        vec2 span = vec2(uGlowBound.y - uGlowBound.x, uGlowBound.w - uGlowBound.z);
        if (span.x <= 0.0 || span.y <= 0.0) discard;
        vec2 t = (p - uGlowBound.xz) / span + uGlowOffset;
        float band = clamp(1.0 - abs(t.x - t.y) / 0.22, 0.0, 1.0);
        if (band <= 0.0) discard;
        fragColor = vec4(base.rgb * base.a * band * band, 1.0);
        return;
    }
    if (textured) base *= texture(uTexture, vUV);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    float facing = clamp(dot(n, v), 0.0, 1.0);
    if (uMode == 2) {
        float rim = pow(1.0 - facing, max(uFresnel.x, 0.01));
        vec3 glow = base.rgb * (uFresnel.y + rim * uFresnelColor.rgb * uFresnelColor.a);
        fragColor = vec4(glow, base.a);
        return;
    }
    if (uMode == 1) {
        fragColor = vec4(base.rgb + vEmission, base.a);
        return;
    }
    vec3 l = -uLightDirection;
    float wrap = dot(n, l) * 0.5 + 0.5;
    float diffuse = wrap * wrap;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    // Whole powers by multiplying: the same values as pow() at a fraction of its cost.
    float s2 = max(dot(n, h), 0.0);
    s2 *= s2;
    float s8 = s2 * s2;
    s8 *= s8;
    float s32 = s8 * s8;
    s32 *= s32;
    float specular = s32 * s8 * 0.18 * step(0.0, dot(n, l)); // the 40th power
    float back = 1.0 - facing;
    float rim = back * back * back * uRim.a;
    vec3 color = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular + uRim.rgb * rim + vEmission;
    // A soft shoulder instead of a hard clip keeps bright lit colours from washing out to white.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
    fragColor = vec4(color, base.a);
}
)";

/// Camera-facing sprites in world space: particles, lines and text.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;            // 0 texture x colour, 1 distance-field text
uniform vec4 uOutlineColor;
uniform float uOutlineEdge;   // distance value where the outline ends
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUV);
    if (uMode == 1) {
        float d = texel.a;
        float aa = max(fwidth(d) * 0.75, 0.002);
        float fill = smoothstep(0.5 - aa, 0.5 + aa, d);
        float outline = smoothstep(uOutlineEdge - aa, uOutlineEdge + aa, d) * uOutlineColor.a;
        vec3 rgb = mix(uOutlineColor.rgb, vColor.rgb, fill);
        float alpha = mix(outline, 1.0, fill) * vColor.a;
        if (alpha < 0.003) discard;
        fragColor = vec4(rgb, alpha);
        return;
    }
    fragColor = texel * vColor;
}
)";

/// Screen-space triangles of the UI (pixels, origin bottom-left).
inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// There is no untextured branch, so a plain coloured shape needs a bound texture that reads as
// opaque white where its vUV points. Colour is not multiplied by alpha here: a white texel with
// vColor (1, 0, 0, 0.5) leaves as exactly that, and the blend state has to expect it.
inline constexpr const char* kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

// Marks (in the stencil) the pixels the UI layer covers fully: nothing drawn under them shows.
inline constexpr const char* kUiCoverFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    if (texture(uTexture, vUV).a < 1.0) discard;
    fragColor = vColor;
}
)";

} // namespace engine::shaders
