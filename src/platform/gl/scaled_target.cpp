/*
 * Keeps an offscreen framebuffer at the last size given to bind, and present blits it to the
 * window, so bind has to come first in a frame.
 */
#include "platform/gl/scaled_target.h"

namespace platform {

void ScaledTarget::bind(int width, int height) {
  if (!fbo_ || width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    fbo_ = makeFramebuffer();
    colour_ = makeTexture();
    depth_ = makeRenderbuffer();
    // glTexStorage2D fixes a texture's size for good, so a new size needs a new texture, not a
    // second call on the old one.
    glBindTexture(GL_TEXTURE_2D, colour_.get());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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
  // Colour only: GL rejects a linear blit that includes depth.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace platform
