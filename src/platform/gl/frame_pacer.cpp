/*
 * Cycles through two GL fences, so beforeFrame and afterFrame must be called in turn, with the
 * context current.
 */
#include "platform/gl/frame_pacer.h"

namespace platform {

FramePacer::~FramePacer() {
  for (GLsync& f : fences_)
    if (f) glDeleteSync(f);
}

void FramePacer::beforeFrame() {
  GLsync& f = fences_[next_];
  if (!f) return;
  // Flushes so that the fence can signal, and gives up after two seconds.
  glClientWaitSync(f, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(2'000'000'000));
  glDeleteSync(f);
  f = nullptr;
}

void FramePacer::afterFrame() {
  GLsync& f = fences_[next_];
  if (f) glDeleteSync(f);
  f = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  next_ = (next_ + 1) % int(fences_.size());
}

}  // namespace platform
