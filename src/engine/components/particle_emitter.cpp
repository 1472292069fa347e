// The simulation half of ParticleSystem: ageing, moving and spawning.
#include <algorithm>
#include <cmath>

#include "engine/components/particle_system.h"
#include "engine/particles/particle_curves.h"

namespace engine {

namespace {

constexpr float kEarthPull = 9.81f;
constexpr float kDegrees = 3.14159265f / 180.0f;

Vec3 normalized(Vec3 v, Vec3 fallback) {
  float l = v.length();
  return l > 1e-6f ? v * (1 / l) : fallback;
}

Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Color times(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Where a view-following box sits: ahead of the eye, where the view looks.
Vec3 viewBoxCentre(const ParticleStep& s, Vec3 size) {
  Vec3 flat = normalized({s.forward.x, 0, s.forward.z}, {0, 0, 1});
  return s.eye + flat * (size.z * 0.3f);
}

// Brings x into the span of `size` around `centre`, so that drops left behind
// by a moving view come round in front of it again.
float wrapped(float x, float centre, float size) {
  if (size <= 0) return x;
  float d = x - centre + size * 0.5f;
  d -= size * std::floor(d / size);
  return centre - size * 0.5f + d;
}

}  // namespace

bool ParticleSystem::emitting() const {
  if (!playback_.on) return false;
  return loop || elapsed_ < startDelay + std::max(duration, 0.0f);
}

void ParticleSystem::simulate(const ParticleStep& step) {
  if (step.dt <= 0) return;  // a frozen game holds its effects as they are
  age(step);
  emit(step);
}

void ParticleSystem::age(const ParticleStep& s) {
  float dt = s.dt;
  float fall = gravity * kEarthPull * dt;
  float keep = 1.0f / (1.0f + std::max(drag, 0.0f) * dt);
  bool wrap = followView && s.hasView;
  Vec3 centre = wrap ? viewBoxCentre(s, shapeSize) : Vec3{};
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= fall;
    p.velocity = p.velocity * keep;
    p.position = p.position + p.velocity * dt;
    if (wrap) {
      p.position.x = wrapped(p.position.x, centre.x, shapeSize.x);
      p.position.z = wrapped(p.position.z, centre.z, shapeSize.z);
    }
    p.angle += p.spin * dt;
    float t = p.age / p.lifetime;
    p.size = p.baseSize * curveValue(sizeOverLife, t);
    p.color = times(p.tint, gradientValue(colorOverLife, t));
    ++i;
  }
}

void ParticleSystem::emit(const ParticleStep& s) {
  if (!playback_.on) return;
  float from = elapsed_ - startDelay;
  elapsed_ += s.dt;
  float to = elapsed_ - startDelay;
  if (to <= 0) return;
  from = std::max(from, 0.0f);
  float length = std::max(duration, 0.0f);
  float end = loop ? to : std::min(to, length);
  if (end <= from) return;

  int due = 0;
  if (rate > 0) {
    emitCarry_ += rate * (end - from);
    due = int(emitCarry_);
    emitCarry_ -= float(due);
  }
  for (const Vec2& b : bursts) {
    if (b.y < 1) continue;
    if (!loop) {
      if (b.x >= from && b.x < end) due += int(b.y);
    } else {
      // Every cycle's burst whose moment falls in this step.
      float cycle = std::max(length, 0.01f);
      long first = long(std::ceil((from - b.x) / cycle));
      long last = long(std::ceil((end - b.x) / cycle)) - 1;
      if (last >= first && b.x < cycle) due += int(b.y) * int(last - first + 1);
    }
  }
  if (loop) {
    // Kept within one cycle, so an effect that loops for hours keeps the
    // precision of its first minute.
    float cycle = std::max(length, 0.01f);
    float over = elapsed_ - startDelay;
    if (over >= cycle) elapsed_ -= cycle * std::floor(over / cycle);
  }
  // Spread over the step, as if spawned between frames: a long frame does not
  // leave its particles in one clump.
  for (int i = 0; i < due && int(particles_.size()) < capacity(); ++i)
    spawn(s, s.dt * (1.0f - float(i + 1) / float(due)));
}

void ParticleSystem::spawn(const ParticleStep& s, float preAge) {
  bool aroundView = followView && s.hasView;
  Vec3 box{shapeSize.x * random_.signedUnit() * 0.5f, shapeSize.y * random_.signedUnit() * 0.5f,
           shapeSize.z * random_.signedUnit() * 0.5f};
  Particle p;
  p.position = aroundView ? viewBoxCentre(s, shapeSize) + box : s.origin + s.rotation.rotate(box);

  // A direction in the cone around the emitter's own, evenly over its cap.
  Vec3 axis = normalized(s.rotation.rotate(direction), {0, 1, 0});
  Vec3 side =
      normalized(cross(axis, std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}), {1, 0, 0});
  Vec3 other = cross(axis, side);
  float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * kDegrees);
  float c = 1 - random_.unit() * (1 - cosMax);
  float sn = std::sqrt(std::max(0.0f, 1 - c * c));
  float phi = random_.unit() * 6.2831853f;
  Vec3 dir = axis * c + side * (sn * std::cos(phi)) + other * (sn * std::sin(phi));

  float speed = startSpeed * (1 - std::clamp(speedVariation, 0.0f, 1.0f) * random_.unit());
  p.velocity = dir * speed;
  p.lifetime = std::max(
      startLifetime * (1 - std::clamp(lifetimeVariation, 0.0f, 1.0f) * random_.unit()), 1e-3f);
  p.baseSize = startSize * (1 - std::clamp(sizeVariation, 0.0f, 1.0f) * random_.unit());
  p.angle = random_.unit() * 360;
  p.spin = spin * random_.signedUnit();
  p.tint = startColor;
  if (!colors.empty()) {
    long pick = std::min(long(random_.unit() * float(colors.size())), colors.size() - 1);
    p.tint = times(startColor, colors[pick]);
  }
  p.age = std::min(preAge, p.lifetime * 0.999f);
  p.position = p.position + p.velocity * p.age;
  float t = p.age / p.lifetime;
  p.size = p.baseSize * curveValue(sizeOverLife, t);
  p.color = times(p.tint, gradientValue(colorOverLife, t));
  // The golden ratio's steps: any run of spawns covers 0..1 evenly.
  const double turn = double(spawned_++) * 0.6180339887498949;
  p.share = float(turn - std::floor(turn));
  particles_.push_back(p);
}

}  // namespace engine
