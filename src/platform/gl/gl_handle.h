/*
 * Move-only ownership of GL object names, with the delete function as a template argument, so a
 * buffer cannot be assigned to a texture handle. The make functions generate a name and hand it
 * over in a handle, which deletes it on destruction, on reset or when another handle is moved in.
 * Name 0 means empty. Deleting calls GL, so the context must still be current when a non-empty
 * handle goes.
 */
#pragma once

#include "platform/gl/gl_api.h"

#include <utility>

namespace platform {

// Owns one GL object name and deletes it with the GL call that matches its
// kind, so that no texture or buffer outlives the renderer that made it.
template <void (*Delete)(GLuint)>
class GlHandle {
 public:
  GlHandle() = default;
  explicit GlHandle(GLuint id) : id_(id) {}
  ~GlHandle() { reset(); }
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;
  // Leaves 0 in the source, so its destructor deletes nothing and the name keeps one owner.
  GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  GlHandle& operator=(GlHandle&& other) noexcept {
    // Without this test, moving a handle onto itself would delete its object and leave it empty.
    if (this != &other) {
      reset();
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  GLuint get() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void reset() {
    if (id_) Delete(id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

namespace gl_delete {
// Adapts GL's count-and-pointer call to the single-name signature that GlHandle's parameter needs.
inline void buffer(GLuint id) {
  glDeleteBuffers(1, &id);
}
inline void vertexArray(GLuint id) {
  glDeleteVertexArrays(1, &id);
}
inline void texture(GLuint id) {
  glDeleteTextures(1, &id);
}
inline void framebuffer(GLuint id) {
  glDeleteFramebuffers(1, &id);
}
inline void renderbuffer(GLuint id) {
  glDeleteRenderbuffers(1, &id);
}
inline void program(GLuint id) {
  glDeleteProgram(id);
}
}  // namespace gl_delete

using GlBuffer = GlHandle<gl_delete::buffer>;
using GlVertexArray = GlHandle<gl_delete::vertexArray>;
using GlTexture = GlHandle<gl_delete::texture>;
using GlFramebuffer = GlHandle<gl_delete::framebuffer>;
using GlRenderbuffer = GlHandle<gl_delete::renderbuffer>;
using GlProgramHandle = GlHandle<gl_delete::program>;

inline GlBuffer makeBuffer() {
  GLuint id = 0;
  glGenBuffers(1, &id);
  return GlBuffer(id);
}
inline GlVertexArray makeVertexArray() {
  GLuint id = 0;
  glGenVertexArrays(1, &id);
  return GlVertexArray(id);
}
inline GlTexture makeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  return GlTexture(id);
}
inline GlFramebuffer makeFramebuffer() {
  GLuint id = 0;
  glGenFramebuffers(1, &id);
  return GlFramebuffer(id);
}
inline GlRenderbuffer makeRenderbuffer() {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  return GlRenderbuffer(id);
}
// A colour texture to draw into, read back with the given filter; left bound.
inline GlTexture makeColourTarget(int width, int height, GLint filter) {
  GlTexture t = makeTexture();
  glBindTexture(GL_TEXTURE_2D, t.get());
  // This storage is immutable: a new size needs a new texture, not a second call on this one.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  return t;
}

}  // namespace platform
