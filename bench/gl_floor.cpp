// The least memory this machine's GL holds for a window like the game's: the
// window and its context, then PROGRAMS trivial shader programs, each drawn
// once, then sixty frames; the peak resident memory after each, and how
// much of it is pages of files (the driver's libraries). What the game holds
// above the last line is its own.
//   gl_floor [PROGRAMS]   (needs a window: SDL_VIDEODRIVER=offscreen)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/desktop/window.h"
#include "platform/gl/gl_api.h"
#include "process_memory.h"

namespace {

void printPeak(const char* stage) {
  const ProcessMemory m = processMemory();
  std::printf("%-18s peak %.1f MB; now %.1f MB of files, %.1f MB of its own\n", stage,
              double(m.peak) / 1024, double(m.files) / 1024, double(m.own) / 1024);
}

GLuint compile(GLenum kind, const std::string& source) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  return s;
}

// A program unlike the others (its constant differs), so the driver builds
// each afresh; it fills the window, as the game's full-screen passes do.
void drawTrivialProgram(int n) {
  const std::string vs =
      "#version 300 es\n"
      "void main() {\n"
      "  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
      "  gl_Position = vec4(p, 0.0, 1.0);\n"
      "}\n";
  const std::string fs =
      "#version 300 es\nprecision mediump float;\nout vec4 colour;\n"
      "uniform vec4 tint;\nvoid main() { colour = tint * " +
      std::to_string(n + 1) + ".0 + vec4(gl_FragCoord.x * 0.001); }\n";
  GLuint program = glCreateProgram();
  GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  glUseProgram(program);
  glUniform4f(glGetUniformLocation(program, "tint"), 0.1f, 0.2f, 0.3f, 1.0f);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glFinish();
}

}  // namespace

int main(int argc, char** argv) {
  const int programs = argc > 1 ? std::atoi(argv[1]) : 1;
  if (programs < 0) {
    std::fprintf(stderr, "gl_floor: the count of programs must be 0 or more, not %s\n", argv[1]);
    return 2;
  }
  std::string error;
  platform::Window::Options options;
  options.vsync = false;
  auto window = platform::Window::open(options, error);
  if (!window) {
    std::fprintf(stderr, "gl_floor: %s\n", error.c_str());
    return 1;
  }
  printPeak("window and context");
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  for (int i = 0; i < programs; ++i) drawTrivialProgram(i);
  std::printf("%d program%s\n", programs, programs == 1 ? "" : "s");
  printPeak("programs drawn");
  for (int i = 0; i < 60; ++i) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (programs > 0) glDrawArrays(GL_TRIANGLES, 0, 3);
    window->swap();
  }
  printPeak("sixty frames");
  return 0;
}
