/*
 * Builds a fixed GL scene once, then draws the same amount of work at each call. create() compiles
 * both programs and fills the vertex arrays, buffers and texture kept in State; draw() binds them
 * and issues two instanced calls, opaque boxes first and blended sprites after. The time passed in
 * only turns the boxes. Both need a current GL context, and swapping the window is left to the
 * caller.
 */
#include "reference_workload.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gl/gl_api.h"
#include "platform/gl/gl_handle.h"

namespace {

// The camera sits at the origin looking along +z, so p.z serves as the clip w, and the depth term
// sends z = 0.3 to -1 and z = 500 to 1 after the divide. aInstance holds a box's centre in xyz and
// its starting angle in radians in w.
const char* kBoxVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aInstance;
uniform float uTime;
uniform float uAspect;
out vec3 vNormal;
void main() {
  float a = uTime * 0.5 + aInstance.w;
  mat3 r = mat3(cos(a), 0.0, -sin(a), 0.0, 1.0, 0.0, sin(a), 0.0, cos(a));
  vec3 p = r * aPos * 0.8 + aInstance.xyz;
  vNormal = r * aNormal;
  float f = 1.0 / tan(radians(30.0));
  float n = 0.3, fa = 500.0;
  gl_Position = vec4(p.x * f / uAspect, p.y * f, (p.z * (fa + n) - 2.0 * fa * n) / (fa - n), p.z);
}
)";
const char* kBoxFragment = R"(
in vec3 vNormal;
out vec4 fragColor;
void main() {
  float l = 0.3 + 0.7 * max(dot(normalize(vNormal), normalize(vec3(0.4, 0.8, -0.5))), 0.0);
  fragColor = vec4(vec3(0.8, 0.6, 0.3) * l, 1.0);
}
)";
// Corners come from gl_VertexID alone: 0 to 3 give (0,0), (1,0), (0,1), (1,1), in triangle strip
// order.
const char* kSpriteVertex = R"(
layout(location = 0) in vec4 aSprite;
out vec2 vUv;
void main() {
  vec2 q = vec2((gl_VertexID & 1) == 1 ? 1.0 : 0.0, gl_VertexID >= 2 ? 1.0 : 0.0);
  vUv = q;
  gl_Position = vec4(aSprite.xy + q * aSprite.zw, 0.0, 1.0);
}
)";
const char* kSpriteFragment = R"(
uniform mediump sampler2D uTex;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vec4(1.0, 1.0, 1.0, 0.5); }
)";

// The sources carry no #version line, as it must come first and differs between GLES and desktop
// GL; the header is passed ahead of them as a separate string. A shader that fails to compile has
// its log printed and the work goes on.
GLuint compile(bool gles, const char* vs, const char* fs) {
  const char* header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  GLuint p = glCreateProgram();
  for (int i = 0; i < 2; ++i) {
    GLuint s = glCreateShader(i == 0 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* parts[] = {header, i == 0 ? vs : fs};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024];
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      std::fprintf(stderr, "reference shader: %s\n", log);
    }
    glAttachShader(p, s);
    // Only marks the shader for deletion; GL keeps it while it is attached to the program.
    glDeleteShader(s);
  }
  glLinkProgram(p);
  return p;
}

}  // namespace

struct ReferenceWorkload::State {
  platform::GlProgramHandle boxProgram, spriteProgram;
  platform::GlVertexArray boxVao, spriteVao;
  platform::GlTexture texture;
  // In order: box corners, box indices, box instances, sprites.
  platform::GlBuffer buffers[4];
  GLsizei boxIndices = 0;
  int width = 0, height = 0;
};

// Defined here because unique_ptr can delete State only where the type is complete.
ReferenceWorkload::~ReferenceWorkload() = default;

std::unique_ptr<ReferenceWorkload> ReferenceWorkload::create(bool gles, int width, int height) {
  std::unique_ptr<ReferenceWorkload> w(new ReferenceWorkload());
  w->s_ = std::make_unique<State>();
  State& s = *w->s_;
  s.width = width;
  s.height = height;
  s.boxProgram = platform::GlProgramHandle(compile(gles, kBoxVertex, kBoxFragment));
  s.spriteProgram = platform::GlProgramHandle(compile(gles, kSpriteVertex, kSpriteFragment));
  for (auto& b : s.buffers) b = platform::makeBuffer();
  // A cube: 6 faces of 4 corners with their normals.
  std::vector<float> v;
  std::vector<unsigned short> idx;
  for (int f = 0; f < 6; ++f) {
    int axis = f / 2;
    float sign = (f % 2) ? 1.0f : -1.0f;
    // The two low bits of c choose the signs along the other two axes: f = 3, c = 1 gives axis 1,
    // sign +1 and the point (-0.5, 0.5, 0.5).
    for (int c = 0; c < 4; ++c) {
      float a = (c & 1) ? 0.5f : -0.5f, b = (c & 2) ? 0.5f : -0.5f;
      float p[3];
      p[axis] = 0.5f * sign;
      p[(axis + 1) % 3] = a;
      p[(axis + 2) % 3] = b;
      float n[3] = {0, 0, 0};
      n[axis] = sign;
      v.insert(v.end(), {p[0], p[1], p[2], n[0], n[1], n[2]});
    }
    unsigned short b0 = static_cast<unsigned short>(f * 4);
    idx.insert(idx.end(),
               {b0, static_cast<unsigned short>(b0 + 1), static_cast<unsigned short>(b0 + 2),
                static_cast<unsigned short>(b0 + 1), static_cast<unsigned short>(b0 + 3),
                static_cast<unsigned short>(b0 + 2)});
  }
  s.boxIndices = GLsizei(idx.size());
  // 2,000 boxes in a block that fills the view, several deep.
  std::vector<float> inst;
  for (int i = 0; i < 2000; ++i) {
    // 25 across, 16 up, 5 deep: i = 1234 gives x 9, y 1, z 3, so the centre is (-4.8, -10.4, 27).
    int x = i % 25, y = (i / 25) % 16, z = i / 400;
    inst.insert(inst.end(), {(x - 12) * 1.6f, (y - 7.5f) * 1.6f, 18.0f + z * 3.0f, float(i)});
  }
  s.boxVao = platform::makeVertexArray();
  glBindVertexArray(s.boxVao.get());
  glBindBuffer(GL_ARRAY_BUFFER, s.buffers[0].get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * 4), v.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, (void*)12);
  // The vertex array records this binding, so boxVao must still be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.buffers[1].get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, s.buffers[2].get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(inst.size() * 4), inst.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
  glVertexAttribDivisor(2, 1);
  // 200 sprites a tenth of the screen wide, scattered: three to four
  // screens of blended overdraw.
  std::vector<float> sprites;
  for (int i = 0; i < 200; ++i) {
    float fx = std::fmod(i * 0.618034f, 1.0f), fy = std::fmod(i * 0.414214f, 1.0f);
    // Clip space is 2 wide, so 0.2 is a tenth of the screen; width / height makes the sprite
    // square in pixels, 128 by 128 at 1280x720.
    sprites.insert(sprites.end(),
                   {fx * 1.8f - 1.0f, fy * 1.8f - 1.0f, 0.2f, 0.2f * width / height});
  }
  s.spriteVao = platform::makeVertexArray();
  glBindVertexArray(s.spriteVao.get());
  glBindBuffer(GL_ARRAY_BUFFER, s.buffers[3].get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sprites.size() * 4), sprites.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
  glVertexAttribDivisor(0, 1);
  glBindVertexArray(0);
  std::vector<unsigned char> tex(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      unsigned char* p = &tex[(y * 64 + x) * 4];
      bool on = ((x / 8) + (y / 8)) % 2 == 0;
      p[0] = on ? 240 : 40;
      p[1] = 120;
      p[2] = on ? 60 : 200;
      p[3] = 255;
    }
  s.texture = platform::makeTexture();
  glBindTexture(GL_TEXTURE_2D, s.texture.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.data());
  // No mipmaps are uploaded and GL's default minifying filter needs them; without this the texture
  // would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return w;
}

void ReferenceWorkload::draw(float seconds) {
  State& s = *s_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, s.width, s.height);
  glClearColor(0.2f, 0.3f, 0.4f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Opposite faces share one corner order, so their windings differ seen from outside and culling
  // would drop half of them.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(s.boxProgram.get());
  glUniform1f(glGetUniformLocation(s.boxProgram.get(), "uTime"), seconds);
  glUniform1f(glGetUniformLocation(s.boxProgram.get(), "uAspect"),
              float(s.width) / float(s.height));
  glBindVertexArray(s.boxVao.get());
  // The 2000 here and the 200 below must match the instances create() uploads.
  glDrawElementsInstanced(GL_TRIANGLES, s.boxIndices, GL_UNSIGNED_SHORT, nullptr, 2000);
  // Sprites all lie at one depth, so GL_LESS would reject them where they overlap instead of
  // blending them.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(s.spriteProgram.get());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.texture.get());
  glUniform1i(glGetUniformLocation(s.spriteProgram.get(), "uTex"), 0);
  glBindVertexArray(s.spriteVao.get());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, 200);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}
