#pragma once

namespace platform::shaders {

// UI quads in screen pixels. Each carries its kind (plain, rounded, oval,
// icon, text), its size for the corner maths and how much of it a gauge fills.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec4 aPosLocal;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
  vLocal = aPosLocal.zw;
  vColor = aColor;
  vShape = aShape;
  vFill = aFill;
  gl_Position = vec4(aPosLocal.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosLocal.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// One source, compiled per kind of quad (KIND 0 plain, 1 rounded or oval,
// 2 icon, 3 text) with or without a gauge's fill (FILL): a software
// rasteriser pays for every branch a shader has, taken or not.
inline constexpr const char* kUiFragment = R"(
uniform mediump sampler2D uIcons;
uniform mediump sampler2D uText;
uniform vec2 uIconCell;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
out vec4 fragColor;
void main() {
  float a = 1.0;
#if KIND == 1 || FILL
  vec2 halfSize = vShape.zw;
  vec2 p = (vLocal - 0.5) * 2.0 * halfSize;
#endif
#if KIND == 1
  float d;
  if (vShape.x < 1.5) {
    float r = min(vShape.y, min(halfSize.x, halfSize.y));
    vec2 q = abs(p) - halfSize + r;
    d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  } else {
    d = (length(p / halfSize) - 1.0) * min(halfSize.x, halfSize.y);
  }
  // vFill.z widens the edge: 0 is a crisp one, more a soft drop shadow's.
  a = clamp(0.5 - d / (1.0 + vFill.z), 0.0, 1.0);
#elif KIND == 2
  vec2 t = vFill.zw + vec2(vLocal.x, 1.0 - vLocal.y) * uIconCell;
  float sd = texture(uIcons, t).r;
  float w = max(fwidth(sd), 0.002);
  a = clamp((sd - 0.5) / w + 0.5, 0.0, 1.0);
#elif KIND == 3
  a = texture(uText, vLocal).r;
#endif
#if FILL
  float method = vFill.x;
  float part;
  if (method < 1.5) part = vLocal.x;
  else if (method < 2.5) part = 1.0 - vLocal.y;
  else {
    float ang = atan(p.x, -p.y);
    part = (ang < 0.0 ? ang + 6.2831853 : ang) / 6.2831853;
  }
  a *= step(part, vFill.y);
#endif
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace platform::shaders
