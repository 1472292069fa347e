/*
 * Draws a list of spots in one instanced call, a four-vertex strip for each. create ties the
 * instance buffer to the vertex array once; draw refills that buffer on each call, so it holds
 * only the latest list. draw ends with blending and polygon offset off and with depth writes and
 * culling on.
 */
#include "platform/gl/spot_pass.h"

#include "platform/gl/scene_shaders.h"

namespace platform {

bool SpotPass::create(bool gles, std::string& error) {
  if (!shader_.build(gles, shaders::kSpotVertex, shaders::kSpotFragment, error)) return false;
  vao_ = makeVertexArray();
  buffer_ = makeBuffer();
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  // A SpotInstance is 16 floats, read as four vec4 attributes at byte offsets 0, 16, 32 and 48.
  // The divisor advances them once per spot, not per vertex, so the fields' order and padding must
  // match the shader's inputs.
  for (int a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(SpotInstance),
                          (void*)(std::size_t(a) * 16));
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return true;
}

void SpotPass::draw(const SceneView& v, const std::vector<SpotInstance>& spots, bool onGround) {
  if (spots.empty()) return;
  shader_.use();
  glUniformMatrix4fv(shader_.uniform("uViewProj"), 1, GL_FALSE, v.viewProj.data());
  glUniform3f(shader_.uniform("uEye"), v.eye.x, v.eye.y, v.eye.z);
  glUniform2f(shader_.uniform("uFog"), v.fogStart, 1.0f / (v.fogEnd - v.fogStart));
  glBindVertexArray(vao_.get());
  // The array buffer binding is not part of the vertex array, and the uploads below need it.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  // Growing to double the need avoids a new allocation for each added spot: 10 spots reserve 20,
  // which serve until a list exceeds 20.
  if (spots.size() > capacity_) {
    capacity_ = spots.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(SpotInstance)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(spots.size() * sizeof(SpotInstance)),
                  spots.data());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Spots are still depth tested but write no depth, so overlapping ones blend instead of hiding
  // each other.
  glDepthMask(GL_FALSE);
  if (onGround) {
    // Lifted towards the eye in depth only, so a shadow never fights its ground.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -8);
  }
  glDisable(GL_CULL_FACE);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(spots.size()));
  glEnable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace platform
