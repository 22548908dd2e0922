#pragma once
#include <string>

namespace eng::glsl {

// One program draws everything: lit or unlit, RGBA or coverage textures, with the fill and
// alpha-test cuts. Switching uniforms is cheaper than switching programs and keeps batches long.
// The sources are written once for desktop GL 3.3 and for GL ES 3.0 / WebGL2: only the first
// lines differ (see Prefixed), so the web build compiles the very same shaders.

/// Meshes are drawn instanced: each instance brings its model matrix, normal matrix, tint and
/// texture scale/offset. Streamed geometry (sprites, particles, trails, UI) is already in world
/// or screen space and takes the identity instead.
inline constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 iTint;
layout(location = 12) in vec4 iUvST;
uniform mat4 uViewProj;
uniform int uInstanced;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vRawV;
void main() {
    vec4 w = vec4(aPos, 1.0);
    vec3 n = aNormal;
    vec4 color = aColor;
    vec2 uv = aUv;
    if (uInstanced == 1) {
        w = mat4(iModel0, iModel1, iModel2, iModel3) * w;
        n = mat3(iNormal0, iNormal1, iNormal2) * n;
        color *= iTint;
        uv = uv * iUvST.xy + iUvST.zw;
    }
    vWorld = w.xyz;
    vNormal = n;
    vColor = color;
    vUv = uv;
    vRawV = aUv.y;
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vRawV;
uniform sampler2D uTex;
uniform int uTexMode;
uniform int uLit;
uniform float uFill;
uniform float uCutoff;
uniform int uGray;
uniform int uAmbientMode;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform int uLightCount;
uniform vec4 uLightPos[4];    // xyz, w: 0 directional, 1 point, 2 spot
uniform vec4 uLightDir[4];    // direction the light travels
uniform vec4 uLightColor[4];  // rgb x intensity
uniform vec4 uLightParam[4];  // range, cos outer, cos inner
uniform vec3 uCamPos;
uniform vec4 uFog;            // start, end, on
uniform vec3 uFogColor;
out vec4 fragColor;

vec3 Ambient(vec3 n) {
    if (uAmbientMode == 0) return uAmbSky;
    float up = n.y;
    return up >= 0.0 ? mix(uAmbEquator, uAmbSky, up) : mix(uAmbEquator, uAmbGround, -up);
}

void main() {
#ifdef BB_CUTS
    if (vRawV > uFill) discard;
#endif
    vec4 t = texture(uTex, vUv);
    if (uTexMode == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    vec4 c = vColor * t;
#ifdef BB_CUTS
    if (uCutoff >= 0.0 && c.a < uCutoff) discard;
#endif
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = Ambient(n);
        for (int i = 0; i < 4; ++i) {
            if (i >= uLightCount) break;
            vec3 L;
            float atten = 1.0;
            if (uLightPos[i].w < 0.5) {
                L = -uLightDir[i].xyz;
            } else {
                vec3 d = uLightPos[i].xyz - vWorld;
                float dist = length(d);
                L = d / max(dist, 1e-4);
                float r = clamp(1.0 - dist / max(uLightParam[i].x, 1e-4), 0.0, 1.0);
                atten = r * r;
                if (uLightPos[i].w > 1.5) {
                    float cd = dot(-L, uLightDir[i].xyz);
                    atten *= smoothstep(uLightParam[i].y, uLightParam[i].z, cd);
                }
            }
            // wrapped diffuse: the shadow side still shows its shape
            float diff = max((dot(n, L) + 0.35) / 1.35, 0.0);
            light += uLightColor[i].rgb * diff * atten;
        }
        c.rgb *= light;
        if (uFog.z > 0.5) {
            float f = clamp((length(vWorld - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
            c.rgb = mix(c.rgb, uFogColor, f);
        }
    }
    if (uGray == 1) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    fragColor = c;
}
)";

enum class Dialect { Desktop330, Es300 };

/// The full source for a GL dialect: the version line, for GL ES the precisions it asks for,
/// then `defines` (lines such as "#define BB_CUTS\n").
/// Without BB_CUTS the fragment shader never discards, so the GL may test depth before shading
/// (a software rasteriser then skips hidden fragments); fills and alpha cut-outs need BB_CUTS.
inline std::string Prefixed(const char* body, Dialect d, const char* defines = "") {
    std::string s = d == Dialect::Desktop330 ? "#version 330 core\n"
                                             : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return s + defines + body;
}

}  // namespace eng::glsl
