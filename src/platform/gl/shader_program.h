#pragma once

#include <epoxy/gl.h>

#include <string>

#include "platform/gl/gl_handle.h"

namespace platform {

// A linked vertex + fragment program. The sources are written once for both
// GL flavours; the version line and precision are put in front here.
class ShaderProgram {
 public:
  // Empty (and the reason in error) when a stage does not compile or link.
  // defines go in front of both stages (variants of one source).
  bool build(bool gles, const char* vertex, const char* fragment, std::string& error,
             const char* defines = "");
  GLuint id() const { return program_.get(); }
  void use() const { glUseProgram(program_.get()); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }

 private:
  GlProgramHandle program_;
};

}  // namespace platform
