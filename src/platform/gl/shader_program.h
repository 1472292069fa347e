#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/gl/gl_api.h"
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
  // The location of a uniform, asked of GL once per name: callers pass
  // string literals, so their addresses are the keys.
  GLint uniform(const char* name) const {
    for (const auto& [key, location] : locations_)
      if (key == name) return location;
    GLint location = glGetUniformLocation(program_.get(), name);
    locations_.emplace_back(name, location);
    return location;
  }

 private:
  GlProgramHandle program_;
  mutable std::vector<std::pair<const char*, GLint>> locations_;
};

}  // namespace platform
