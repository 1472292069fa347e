#include "platform/gl/particle_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/components/particle_system.h"
#include "engine/object.h"
#include "engine/world.h"
#include "platform/gl/particle_shaders.h"
#include "platform/gl/texture_painter.h"

namespace platform {

namespace {

using engine::Vec3;

constexpr int kSpriteSize = 64;
constexpr float kDegrees = 3.14159265f / 180.0f;

float dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float spriteLayer(const std::string& name) {
  const auto& sprites = particleSprites();
  for (std::size_t i = 0; i < sprites.size(); ++i)
    if (sprites[i].substr(sprites[i].find('-') + 1) == name) return float(i);
  return 0;
}

}  // namespace

bool ParticlePass::create(bool gles, std::string& error) {
  if (!shader_.build(gles, shaders::kParticleVertex, shaders::kParticleFragment, error))
    return false;
  shader_.use();
  glUniform1i(shader_.uniform("uSprites"), 1);
  vao_ = makeVertexArray();
  buffer_ = makeBuffer();
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxDrawn * sizeof(ParticleInstance)), nullptr,
               GL_STREAM_DRAW);
  for (int a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  blended_.reserve(kMaxDrawn);
  added_.reserve(kMaxDrawn);

  const auto& names = particleSprites();
  int levels = 0;
  for (int s = kSpriteSize; s > 0; s /= 2) ++levels;
  sprites_ = makeTexture();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D_ARRAY, sprites_.get());
  glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, kSpriteSize, kSpriteSize,
                 GLsizei(names.size()));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::vector<std::uint8_t> px = paintTexture(names[i], kSpriteSize);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, GLint(i), kSpriteSize, kSpriteSize, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, px.data());
  }
  glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glActiveTexture(GL_TEXTURE0);
  return true;
}

void ParticlePass::add(const engine::ParticleSystem& ps, const SceneView& v, float share) {
  std::vector<ParticleInstance>& out = ps.blend == "add" ? added_ : blended_;
  float layer = spriteLayer(ps.sprite);
  bool tumbles = ps.sprite == "confetti";
  for (const engine::Particle& p : ps.particles()) {
    if (blended_.size() + added_.size() >= kMaxDrawn) return;
    float half = p.size * 0.5f;
    if (half <= 0 || p.color.a <= 0.004f || p.share >= share) continue;
    Vec3 c = p.position;
    float depth = dot(c - v.eye, v.forward);
    if (depth < 0.3f - half) continue;
    Vec3 a, b;
    float speed = p.velocity.length();
    if (ps.stretch > 0 && speed > 1e-3f) {
      // A streak right at the eye would be a smear across the lens, and the
      // costliest particle of all to fill.
      if (depth < 3) continue;
      // Drawn long along its path, edge-on to nothing: a streak of rain.
      Vec3 along = p.velocity * (1 / speed);
      Vec3 toEye = v.eye - c;
      Vec3 side = cross(along, toEye);
      float sl = side.length();
      if (sl < 1e-5f) continue;
      float length = half + speed * ps.stretch * 0.5f;
      if (!v.frustum.sphereVisible(c, length)) continue;
      a = side * (half / sl);
      b = along * length;
    } else {
      if (!v.frustum.sphereVisible(c, half)) continue;
      // Drawn at the front of the ball it stands for, shrunk to look the
      // same size from there: a big puff then meets the ground or the bus
      // it grows from without a hard edge across it.
      Vec3 toEye = v.eye - c;
      float dist = toEye.length();
      float pull = std::min(half, dist - 0.5f);
      if (pull > 0) {
        c = c + toEye * (pull / dist);
        half *= (dist - pull) / dist;
      }
      float s = std::sin(p.angle * kDegrees), k = std::cos(p.angle * kDegrees);
      a = (v.right * k + v.up * s) * half;
      b = (v.up * k - v.right * s) * half;
      // Paper turning over as it falls shows ever thinner, then wide again.
      if (tumbles) b = b * (0.2f + 0.8f * std::fabs(std::cos(p.angle * 2.3f * kDegrees)));
    }
    out.push_back({c.x, c.y, c.z, layer, a.x, a.y, a.z, depth, b.x, b.y, b.z, 0, p.color.r,
                   p.color.g, p.color.b, p.color.a});
  }
}

void ParticlePass::collect(const engine::World& world, const SceneView& v, float share) {
  blended_.clear();
  added_.clear();
  for (engine::Component* c : world.componentsOf(engine::ParticleSystem::staticClass())) {
    auto& ps = static_cast<const engine::ParticleSystem&>(*c);
    const engine::GameObject* o = ps.gameObject().tryGet();
    if (!o || !o->activeInHierarchy() || ps.particles().empty()) continue;
    add(ps, v, share);
  }
  // Blended particles cover what is behind them: the far ones first. Added
  // light does not care for order.
  std::sort(blended_.begin(), blended_.end(),
            [](const ParticleInstance& x, const ParticleInstance& y) { return x.depth > y.depth; });
}

void ParticlePass::submit(const std::vector<ParticleInstance>& list, std::size_t first) {
  if (list.empty()) return;
  for (int a = 0; a < 4; ++a)
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          (void*)(first * sizeof(ParticleInstance) + std::size_t(a) * 16));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(list.size()));
}

void ParticlePass::draw(const engine::World& world, const SceneView& v, float share) {
  collect(world, v, share);
  if (blended_.empty() && added_.empty()) return;
  shader_.use();
  glUniformMatrix4fv(shader_.uniform("uViewProj"), 1, GL_FALSE, v.viewProj.data());
  glUniform3f(shader_.uniform("uEye"), v.eye.x, v.eye.y, v.eye.z);
  glUniform2f(shader_.uniform("uFog"), v.fogStart, 1.0f / (v.fogEnd - v.fogStart));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D_ARRAY, sprites_.get());
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
  // Both lists in one buffer: the blended ones, then the added ones. An empty
  // list is not uploaded at all: WebGL 2 reads a length of 0 as "all the
  // rest of the source", which is the whole of the game's memory.
  if (!blended_.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(blended_.size() * sizeof(ParticleInstance)),
                    blended_.data());
  if (!added_.empty())
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(blended_.size() * sizeof(ParticleInstance)),
                    GLsizeiptr(added_.size() * sizeof(ParticleInstance)), added_.data());
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Smoke, drops and paper take the scene's light, so that a night puff does
  // not glow, yet never so little that night rain is lost; fire and sparks
  // are their own light.
  auto lit = [&](float sky, float sun) { return std::clamp(sky + sun * 0.75f, 0.3f, 1.0f); };
  glUniform3f(shader_.uniform("uLight"), lit(v.ambient.r, v.sunColor.r),
              lit(v.ambient.g, v.sunColor.g), lit(v.ambient.b, v.sunColor.b));
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  submit(blended_, 0);
  glUniform3f(shader_.uniform("uLight"), 1, 1, 1);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  submit(added_, blended_.size());
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace platform
