/*
 * Holds the 3D view in an offscreen framebuffer of its own size and then stretches it over the
 * window. bind() must come first, since it makes the buffers that both ways of presenting read:
 * present() blits the picture, while presentUnder() runs a shader over picture and layer together
 * and returns false when that shader is unavailable.
 */
#include "platform/gl/scaled_target.h"

#include "engine/log.h"
#include "platform/gl/composite_shaders.h"

namespace platform {

void ScaledTarget::bind(int width, int height) {
  if (!fbo_ || width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    fbo_ = makeFramebuffer();
    colour_ = makeColourTarget(width, height, GL_LINEAR);
    depth_ = makeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.get(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
}

void ScaledTarget::present(int windowWidth, int windowHeight) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only colour is copied: GL does not allow linear filtering in a depth blit.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool ScaledTarget::presentUnder(GLuint layer, int windowWidth, int windowHeight) {
  if (!compositeTried_) {
    // Set before the build, so a shader that fails is logged once rather than on each call.
    compositeTried_ = true;
    std::string error;
    if (composite_.build(gles_, shaders::kCompositeVertex, shaders::kCompositeFragment, error)) {
      composite_.use();
      glUniform1i(composite_.uniform("uView"), 0);
      glUniform1i(composite_.uniform("uLayer"), 1);
      empty_ = makeVertexArray();
    } else {
      engine::Log::get().error("renderer: " + error);
    }
  }
  if (!composite_.id()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  composite_.use();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, layer);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_.get());
  // Core profiles refuse a draw with no vertex array bound, even one that is fed no attributes.
  glBindVertexArray(empty_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  return true;
}

}  // namespace platform
