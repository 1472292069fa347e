#pragma once

namespace platform::shaders {

// The scene's meshes: lit by the sun and the sky per vertex and fogged into
// the sky, so that the per-pixel work is one texture read; built with
// SPOTS 1 for frames with headlights on.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iPosLayer;
layout(location = 4) in vec4 iQuat;
layout(location = 5) in vec4 iSizeMetres;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iUv;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec2 uFog;
out vec3 vLight;
#if SPOTS
out vec3 vWorld;
out vec3 vNormal;
#endif
out vec3 vUv;
out vec4 vColor;
out float vFog;
vec3 rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}
void main() {
  vec3 local = aPos * iSizeMetres.xyz;
  vec3 world = rotate(iQuat, local) + iPosLayer.xyz;
  vec3 n = normalize(rotate(iQuat, aNormal / iSizeMetres.xyz));
  vec2 uv = aUv;
  if (iSizeMetres.w > 0.0) {
    vec3 an = abs(aNormal);
    uv = (an.x > 0.5 ? local.zy : (an.y > 0.5 ? local.xz : local.xy)) / iSizeMetres.w;
  }
  vUv = vec3(uv * iUv.xy + iUv.zw, iPosLayer.w);
  vLight = uAmbient * (0.75 + 0.25 * n.y) + uSunColor * max(dot(n, uSunDir), 0.0);
  if (iSizeMetres.w != 0.0) {
    // Broad light and dark patches across the land, so that the repeats of
    // its texture do not line up into a visible grid.
    vLight *= 1.0 + 0.09 * sin(world.x * 0.083 + 1.3) * sin(world.z * 0.061) +
              0.05 * sin((world.x + world.z) * 0.21);
  }
  // A lamp or a lit sign shows its colours whatever light falls on it.
  vLight += vec3(iEmission.x);
#if SPOTS
  vWorld = world;
  vNormal = n;
#endif
  vColor = iColor;
  float dist = length(world - uEye);
  float f = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0);
  vFog = f * (2.0 - f);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(
uniform mediump sampler2DArray uTextures;
uniform vec3 uFogColor;
in vec3 vLight;
in vec3 vUv;
in vec4 vColor;
in float vFog;
#if SPOTS
// Headlights are lit per pixel: their pools are smaller than the ground's
// corners are apart. Only frames with a headlight on pay for it, each for as
// many lamps as it has (SPOTS, a fixed count, so that the loop unrolls).
uniform vec4 uSpotPos[SPOTS];
uniform vec4 uSpotDir[SPOTS];
uniform vec3 uSpotColor[SPOTS];
uniform float uSpotCone[SPOTS];
in vec3 vWorld;
in vec3 vNormal;
#endif
out vec4 fragColor;
void main() {
  vec4 t = texture(uTextures, vUv);
  vec3 albedo = t.rgb * mix(vec3(1.0), vColor.rgb, t.a);
  vec3 light = vLight;
#if SPOTS
  vec3 n = normalize(vNormal);
  for (int i = 0; i < SPOTS; ++i) {
    // uSpotPos.w: 1 / range; uSpotDir.w: cosine of the cone's edge; uSpotCone:
    // 1 / the width of its soft rim, in cosine.
    vec3 d = uSpotPos[i].xyz - vWorld;
    float inv = inversesqrt(max(dot(d, d), 1e-6));
    vec3 l = d * inv;
    float reach = clamp(1.0 - uSpotPos[i].w / inv, 0.0, 1.0);
    float cone = clamp((dot(l, -uSpotDir[i].xyz) - uSpotDir[i].w) * uSpotCone[i], 0.0, 1.0);
    light += uSpotColor[i] * (reach * reach * cone * max(dot(n, l), 0.0));
  }
#endif
  fragColor = vec4(mix(albedo * light, uFogColor, vFog), vColor.a);
}
)";

// The sky behind everything: a gradient from the sky's colour, the sun's
// glow, drawn at the far plane after the scene so hidden pixels cost little.
// It is a dome down to a little below the horizon, where the sky has become
// the far land's colour: what lies under it is cleared to that colour, and
// never rasterised twice.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDir;
uniform mat4 uViewRotProj;
out vec3 vRay;
void main() {
  vRay = aDir;
  gl_Position = (uViewRotProj * vec4(aDir, 1.0)).xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
uniform vec3 uSunDir;
uniform vec3 uSunGlow;
uniform float uClouds;
uniform vec3 uCloudLight;
uniform vec3 uCloudShade;
// Billows of three sizes, painted once into a texture that repeats.
uniform mediump sampler2D uCloudNoise;
in vec3 vRay;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  float up = max(d.y, 0.0);
  vec3 c = mix(uHorizon, uZenith, sqrt(up));
  if (uClouds > 0.0) {
    // The underside of a cloud deck: a plane overhead, its billows large
    // above and crowding together towards the horizon, where they melt
    // into the haze.
    vec2 p = d.xz / (up + 0.12) * 1.3;
    float n = texture(uCloudNoise, p * 0.0625).r;
    vec3 deck = mix(uCloudShade, uCloudLight, smoothstep(0.25, 0.8, n));
    c = mix(c, deck, uClouds * clamp(up * 5.0, 0.0, 1.0));
  }
  c = mix(c, uBelow, clamp(-d.y * 6.0, 0.0, 1.0));
  float s = max(dot(d, uSunDir), 0.0);
  float s2 = s * s;
  float s8 = s2 * s2;
  s8 *= s8;
  c += uSunGlow * (s8 * s8 * 0.35 + step(0.9992, s) * 2.0);
  fragColor = vec4(c, 1.0);
}
)";

// Night stars: a handful of points instead of a per-pixel pattern.
inline constexpr const char* kStarVertex = R"(
layout(location = 0) in vec4 aStar;
uniform mat4 uViewRotProj;
out float vBright;
void main() {
  vec4 p = uViewRotProj * vec4(aStar.xyz, 1.0);
  gl_Position = p.xyww;
  gl_PointSize = aStar.w > 0.8 ? 2.0 : 1.0;
  vBright = aStar.w;
}
)";

// Even a star of brightness 0 is drawn at 0.55 grey, and one of 1 is white.
inline constexpr const char* kStarFragment = R"(
in float vBright;
out vec4 fragColor;
void main() { fragColor = vec4(vec3(0.55 + 0.45 * vBright), 1.0); }
)";

// Soft round spots on quads: blob shadows on the ground, as instances of one quad.
inline constexpr const char* kSpotVertex = R"(
layout(location = 0) in vec4 iCentre;
layout(location = 1) in vec4 iAxisA;
layout(location = 2) in vec4 iAxisB;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec2 uFog;
out vec2 vQuad;
out vec4 vColor;
out float vHalo;
void main() {
  vec2 q = vec2((gl_VertexID & 1) == 1 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
  vHalo = iCentre.w;
  vec3 world = iCentre.xyz + iAxisA.xyz * q.x + iAxisB.xyz * q.y;
  float dist = length(world - uEye);
  float fog = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0);
  vQuad = q;
  vColor = vec4(iColor.rgb, iColor.a * (1.0 - fog));
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kSpotFragment = R"(
in vec2 vQuad;
in vec4 vColor;
in float vHalo;
out vec4 fragColor;
void main() {
  // Full strength over the middle, fading out over the outer part; a lamp's
  // halo fades all the way from its middle.
  float k = max(1.0 - dot(vQuad, vQuad), 0.0);
  float a = vHalo > 0.5 ? k * k : clamp(k * 2.2, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace platform::shaders
