#pragma once

namespace platform::shaders {

// One triangle over the whole window, for the 3D view's stretch.
inline constexpr const char* kCompositeVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The 3D view stretched over the window with the kept UI laid over it: the
// UI's colours are premultiplied by their cover, so it is one sum a pixel,
// the same as blending the UI's quads over the view one by one.
inline constexpr const char* kCompositeFragment = R"(
uniform mediump sampler2D uView;
uniform mediump sampler2D uLayer;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec4 ui = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0);
  vec4 view = texture(uView, vUv);
  fragColor = ui + view * (1.0 - ui.a);
}
)";

}  // namespace platform::shaders
