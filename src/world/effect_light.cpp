/*
 * Fades a light in step with a particle effect. UpdateSettings records the light's own intensity
 * and colour and fills in negative timings, onEnable sets the start time, and update scales the
 * recorded values by the two curves. Since update multiplies the originals and not the light's
 * current values, the scaling doesn't build up from frame to frame. onEnable adds delay as it
 * stands, so a negative one has to be filled in before it runs.
 */
#include <algorithm>

#include "engine/components/particle_system.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "world/scenery_effects.h"

namespace game {

namespace {

// Keys hold the position in x and the value in y, and must be in ascending x. Outside them the end
// values hold, and no keys gives 1, which leaves the intensity unscaled. With keys (0, 0) and
// (0.5, 1), p = 0.25 gives 0.5.
float curveAt(const engine::List<engine::Vec2>& keys, float p) {
  if (keys.empty()) return 1;
  if (p <= keys[0].x) return keys[0].y;
  for (long i = 1; i < keys.size(); ++i) {
    if (p <= keys[i].x) {
      engine::Vec2 a = keys[i - 1], b = keys[i];
      float span = b.x - a.x;
      return span > 0 ? a.y + (b.y - a.y) * (p - a.x) / span : b.y;
    }
  }
  return keys[keys.size() - 1].y;
}

engine::Color gradientAt(const engine::List<engine::Color>& keys, float p) {
  if (keys.empty()) return {1, 1, 1, 1};
  if (keys.size() == 1) return keys[0];
  float pos = std::clamp(p, 0.0f, 1.0f) * float(keys.size() - 1);
  // The cap keeps i + 1 inside the list: with three keys, p = 1 gives pos 2, so i is held at 1 and
  // t becomes 1, the last key exactly.
  long i = std::min(long(pos), keys.size() - 2);
  float t = pos - float(i);
  engine::Color a = keys[i], b = keys[i + 1];
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

float now() {
  return float(engine::gameClock().gameTime());
}

}  // namespace

const engine::ClassInfo& EffectLight::staticClass() {
  using E = EffectLight;
  static const engine::ClassInfo info =
      engine::ClassBuilder<E, engine::Behaviour>("EffectLight")
          .field("duration", &E::duration)
          .field("looping", &E::looping)
          .field("delay", &E::delay)
          .field("lifetime", &E::lifetime)
          .field("intensityOverLifetime", &E::intensityOverLifetime)
          .field("colorOverLifetime", &E::colorOverLifetime)
          .field("startTime", &E::startTime)
          .field("originalIntensity", &E::originalIntensity)
          .field("originalColor", &E::originalColor)
          .field("targetLight", &E::targetLight)
          .method("UpdateSettings", &E::UpdateSettings)
          .build();
  return info;
}

void EffectLight::UpdateSettings() {
  targetLight = object().getComponent<engine::Light>();
  // Taken from the light as it is now, so this must run before update has scaled it.
  originalIntensity = targetLight->intensity;
  originalColor = targetLight->color;
  engine::ParticleSystem* particles = object().getComponent<engine::ParticleSystem>().tryGet();
  if (!particles)
    if (engine::GameObject* parent = object().parent().tryGet())
      particles = parent->getComponent<engine::ParticleSystem>().tryGet();
  if (!particles) {
    engine::Log::get().warning(
        "EffectLight: an effect light must be on an object with a particle system, or on a "
        "child of one ('" +
        object().name() + "')");
    return;
  }
  // A negative timing means "use the particle system's"; zero is a real value and is kept.
  if (duration < 0) duration = particles->duration;
  if (delay < 0) delay = particles->startDelay;
  if (lifetime < 0) lifetime = particles->startLifetime;
  if (delay > 0) targetLight->enabled = false;
}

void EffectLight::onEnable() {
  startTime = now() + delay;
}

void EffectLight::update() {
  float t = now();
  if (t < startTime || t > startTime + lifetime) {
    targetLight->enabled = false;
  } else if (t < startTime + lifetime && duration > 0) {
    targetLight->enabled = true;
    // The strict upper bound above means lifetime is greater than zero here, so the division holds
    // and p runs from 0 to 1.
    float p = (t - startTime) / lifetime;
    targetLight->intensity = originalIntensity * curveAt(intensityOverLifetime, p);
    engine::Color g = gradientAt(colorOverLifetime, p);
    targetLight->color = {originalColor.r * g.r, originalColor.g * g.g, originalColor.b * g.b,
                          originalColor.a * g.a};
  }
  // A new pass starts at t without the delay, which applies only after enabling. With a duration
  // of 2 and a start at 5, the restart comes on the first update after 7.
  if (looping && startTime + duration < t) startTime = t;
}

}  // namespace game
