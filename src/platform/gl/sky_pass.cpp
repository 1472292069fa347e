#include "platform/gl/sky_pass.h"

#include <cmath>
#include <vector>

#include "platform/gl/scene_shaders.h"

namespace platform {

bool SkyPass::create(bool gles, std::string& error) {
  if (!sky_.build(gles, shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  if (!stars_.build(gles, shaders::kStarVertex, shaders::kStarFragment, error)) return false;
  emptyVao_ = makeVertexArray();
  // Stars spread evenly over the upper sky (a golden-angle spiral), with a
  // fixed scatter of brightness, the same every night.
  std::vector<float> stars;
  const int n = 700;
  for (int i = 0; i < n; ++i) {
    float y = 0.03f + 0.97f * (float(i) + 0.5f) / n;
    float r = std::sqrt(1 - y * y);
    float a = 2.39996323f * float(i);
    std::uint32_t h = std::uint32_t(i) * 2654435761u;
    float bright = float((h >> 8) & 0xff) / 255.0f;
    stars.insert(stars.end(), {r * std::cos(a), y, r * std::sin(a), bright});
  }
  starCount_ = n;
  starVao_ = makeVertexArray();
  starBuffer_ = makeBuffer();
  glBindVertexArray(starVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, starBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(stars.size() * sizeof(float)), stars.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  return true;
}

void SkyPass::draw(const SceneView& v) {
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_.use();
  float sx = v.tanHalfY * v.aspect, sy = v.tanHalfY;
  glUniform3f(sky_.uniform("uForward"), v.forward.x, v.forward.y, v.forward.z);
  glUniform3f(sky_.uniform("uRight"), v.right.x * sx, v.right.y * sx, v.right.z * sx);
  glUniform3f(sky_.uniform("uUp"), v.up.x * sy, v.up.y * sy, v.up.z * sy);
  glUniform3f(sky_.uniform("uZenith"), v.zenith.r, v.zenith.g, v.zenith.b);
  glUniform3f(sky_.uniform("uHorizon"), v.horizon.r, v.horizon.g, v.horizon.b);
  glUniform3f(sky_.uniform("uBelow"), v.below.r, v.below.g, v.below.b);
  glUniform3f(sky_.uniform("uSunDir"), v.sunDir.x, v.sunDir.y, v.sunDir.z);
  glUniform1f(sky_.uniform("uClouds"), v.clouds);
  glUniform3f(sky_.uniform("uCloudLight"), v.cloudLight.r, v.cloudLight.g, v.cloudLight.b);
  glUniform3f(sky_.uniform("uCloudShade"), v.cloudShade.r, v.cloudShade.g, v.cloudShade.b);
  // No sun's disc at night, nor through clouds.
  float glow = v.stars || v.clouds > 0 ? 0.0f : 1.0f;
  glUniform3f(sky_.uniform("uSunGlow"), v.sunColor.r * glow, v.sunColor.g * glow,
              v.sunColor.b * glow * 0.8f);
  glBindVertexArray(emptyVao_.get());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  if (v.stars) {
    stars_.use();
    glUniformMatrix4fv(stars_.uniform("uViewRotProj"), 1, GL_FALSE, v.viewRotProj.data());
    glBindVertexArray(starVao_.get());
    glDrawArrays(GL_POINTS, 0, starCount_);
  }
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace platform
