/*
 * Builds the sky's fixed geometry and cloud texture once, then paints them behind a scene from the
 * values in a SceneView. Setup compiles the two programs, uploads a dome of directions and a list
 * of star points, and bakes the cloud noise on the CPU into a repeating one-channel texture.
 * Drawing relies on all of that, so create must have succeeded first, and it belongs after the
 * opaque meshes, whose depth hides the sky. Both programs take the view without the eye's
 * position, so the sky turns with the camera but never comes nearer.
 */
#include "platform/gl/sky_pass.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gl/scene_shaders.h"

namespace platform {

namespace {

// The cloud deck's billows: value noise of three sizes (16, 37 and 82 cells
// across, near the deck's old 1 : 2.3 : 5.1), each repeating across the
// texture so that the whole repeats without a seam.
constexpr int kNoiseSize = 256;

// Hashes a grid corner to a value from 0 to 1, the same for the same corner and seed. The double
// remainder is needed because C++ keeps the sign: with period 16, -1 becomes 15 and 16 becomes 0,
// which joins opposite edges.
float lattice(int x, int y, int period, std::uint32_t seed) {
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float valueNoise(float u, float v, int period, std::uint32_t seed) {
  float x = u * float(period), y = v * float(period);
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - float(ix), fy = y - float(iy);
  // Eases the fraction so that the slope is zero at each grid corner; plain linear blending would
  // show the cells as creases.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = lattice(ix, iy, period, seed), b = lattice(ix + 1, iy, period, seed);
  float c = lattice(ix, iy + 1, period, seed), d = lattice(ix + 1, iy + 1, period, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

std::vector<std::uint8_t> cloudNoise() {
  std::vector<std::uint8_t> px(std::size_t(kNoiseSize) * kNoiseSize);
  for (int y = 0; y < kNoiseSize; ++y)
    for (int x = 0; x < kNoiseSize; ++x) {
      // Samples at texel centres, so the step from the last texel across the wrap to the first
      // equals any other step.
      float u = (float(x) + 0.5f) / kNoiseSize, v = (float(y) + 0.5f) / kNoiseSize;
      // The weights add up to 1, which keeps n within 0 to 1 and its scaled value within a byte.
      float n = valueNoise(u, v, 16, 11u) * 0.55f + valueNoise(u, v, 37, 23u) * 0.3f +
                valueNoise(u, v, 82, 37u) * 0.15f;
      px[std::size_t(y) * kNoiseSize + std::size_t(x)] = std::uint8_t(std::lround(n * 255));
    }
  return px;
}

}  // namespace

bool SkyPass::create(bool gles, std::string& error) {
  if (!sky_.build(gles, shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  if (!stars_.build(gles, shaders::kStarVertex, shaders::kStarFragment, error)) return false;
  // The dome: a fan from the zenith to a ring under the horizon. Each pixel's
  // ray is interpolated across a flat triangle of directions, which is
  // exactly the ray through that pixel.
  std::vector<float> dome{0, 1, 0};
  const int segments = 32;
  const float foot = kDomeFoot, round = std::sqrt(1 - foot * foot);
  // The inclusive end repeats the first rim point to close the fan: 33 rim points and the zenith
  // make 34 vertices.
  for (int i = 0; i <= segments; ++i) {
    float a = 6.2831853f * float(i) / segments;
    dome.insert(dome.end(), {round * std::cos(a), foot, round * std::sin(a)});
  }
  domeCount_ = int(dome.size() / 3);
  domeVao_ = makeVertexArray();
  domeBuffer_ = makeBuffer();
  glBindVertexArray(domeVao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, domeBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(dome.size() * sizeof(float)), dome.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  // Stars spread evenly over the upper sky (a golden-angle spiral), with a
  // fixed scatter of brightness, the same every night.
  std::vector<float> stars;
  const int n = 700;
  for (int i = 0; i < n; ++i) {
    // Equal steps in height cover equal areas of a sphere, so stars do not crowd at the zenith.
    // Heights run from about 0.031 to 0.999, all above the horizon.
    float y = 0.03f + 0.97f * (float(i) + 0.5f) / n;
    float r = std::sqrt(1 - y * y);
    float a = 2.39996323f * float(i);
    std::uint32_t h = std::uint32_t(i) * 2654435761u;
    float bright = float((h >> 8) & 0xff) / 255.0f;
    stars.insert(stars.end(), {r * std::cos(a), y, r * std::sin(a), bright});
  }
  starCount_ = n;
  cloudNoise_ = makeTexture();
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, cloudNoise_.get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> noise = cloudNoise();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoiseSize, kNoiseSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               noise.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The shader's cloud coordinates run to about 0.68 either side of zero at the horizon, so
  // negative ones must wrap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glActiveTexture(GL_TEXTURE0);
  sky_.use();
  // The sampler keeps this unit for the program's life; draw must therefore bind the noise to unit
  // 2.
  glUniform1i(sky_.uniform("uCloudNoise"), 2);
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
  // Both vertex shaders put depth at exactly 1, equal to a buffer cleared to the far plane, so
  // GL_LESS would reject the whole sky.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  sky_.use();
  glUniformMatrix4fv(sky_.uniform("uViewRotProj"), 1, GL_FALSE, v.viewRotProj.data());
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
  if (v.clouds > 0) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, cloudNoise_.get());
    glActiveTexture(GL_TEXTURE0);
  }
  glBindVertexArray(domeVao_.get());
  glDrawArrays(GL_TRIANGLE_FAN, 0, domeCount_);
  // Stars follow the dome because neither writes depth: drawn first, they would be painted over.
  if (v.stars) {
    stars_.use();
    glUniformMatrix4fv(stars_.uniform("uViewRotProj"), 1, GL_FALSE, v.viewRotProj.data());
    glBindVertexArray(starVao_.get());
    glDrawArrays(GL_POINTS, 0, starCount_);
  }
  // Sets fixed values rather than what the caller had; later passes inherit culling on, depth
  // writes on and GL_LESS.
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace platform
