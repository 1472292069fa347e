/*
 * Compiles a vertex and a fragment shader and links them into the program that ShaderProgram
 * holds. build works on local objects and replaces program_ only after a successful link, so a
 * failed rebuild leaves the former program and its cached locations in place.
 */
#include "platform/gl/shader_program.h"

namespace platform {

namespace {

GLuint compile(GLenum stage, bool gles, const char* defines, const char* body, std::string& error) {
  const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision mediump int;\n"
                            : "#version 330 core\n";
  // GLSL accepts only blanks and comments before #version, so the header comes first and the
  // defines follow it.
  const char* parts[] = {header, defines, body};
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

bool ShaderProgram::build(bool gles, const char* vertex, const char* fragment, std::string& error,
                          const char* defines) {
  GLuint vs = compile(GL_VERTEX_SHADER, gles, defines, vertex, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, gles, defines, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GlProgramHandle program(glCreateProgram());
  glAttachShader(program.get(), vs);
  glAttachShader(program.get(), fs);
  glLinkProgram(program.get());
  // Attached shaders are only flagged for deletion here; GL frees them once the program itself
  // goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program.get(), sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    return false;
  }
  program_ = std::move(program);
  // The cached locations belonged to the program just replaced, so uniform has to ask again.
  locations_.clear();
  return true;
}

}  // namespace platform
