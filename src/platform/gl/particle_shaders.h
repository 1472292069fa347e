#pragma once

namespace platform::shaders {

// Particles as instances of one quad, each spanned by two half-axes in the
// world and textured by one layer of the sprite array; faded into the fog,
// and lit by one colour per draw (the scene's light, or none for glows).
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 iCentreLayer;
layout(location = 1) in vec4 iAxisA;
layout(location = 2) in vec4 iAxisB;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec2 uFog;
out vec3 vUv;
out vec4 vColor;
void main() {
  vec2 q = vec2((gl_VertexID & 1) == 1 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
  vec3 world = iCentreLayer.xyz + iAxisA.xyz * q.x + iAxisB.xyz * q.y;
  float dist = length(iCentreLayer.xyz - uEye);
  float fog = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0);
  vUv = vec3(q * 0.5 + 0.5, iCentreLayer.w);
  vColor = vec4(iColor.rgb, iColor.a * (1.0 - fog));
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
uniform mediump sampler2DArray uSprites;
uniform vec3 uLight;
in vec3 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 t = texture(uSprites, vUv);
  fragColor = vec4(vColor.rgb * t.rgb * uLight, vColor.a * t.a);
}
)";

}  // namespace platform::shaders
