#include "engine/components/particle_system.h"

#include "engine/runtime.h"

namespace engine {

namespace {
std::int64_t gameNow() {
  return Runtime::exists() ? Runtime::get().clock().gameTicks() : 0;
}
}  // namespace

const ClassInfo& ParticleSystem::staticClass() {
  static const ClassInfo info =
      ClassBuilder<ParticleSystem, Component>("ParticleSystem")
          .field("duration", &ParticleSystem::duration)
          .field("startDelay", &ParticleSystem::startDelay)
          .field("startLifetime", &ParticleSystem::startLifetime)
          .field("loop", &ParticleSystem::loop)
          .field("playOnAwake", &ParticleSystem::playOnAwake)
          .property("playing", {FieldKind::Bool},
                    [](const ParticleSystem& p) { return Value(p.playing()); })
          .property("plays", {FieldKind::Int},
                    [](const ParticleSystem& p) { return Value(p.plays()); })
          .build();
  return info;
}

void ParticleSystem::play() {
  playback_.start(gameNow());
}

void ParticleSystem::stop() {
  playback_.stop();
}

bool ParticleSystem::playing() const {
  // Never "until stopped": a run of no length is over at once.
  std::int64_t length = Clock::ticks(double(startDelay) + duration + startLifetime);
  return playback_.playingAt(gameNow(), length > 0 ? length : 1, loop);
}

void ParticleSystem::activated() {
  if (playOnAwake) play();
}

void ParticleSystem::deactivated() {
  stop();
}

}  // namespace engine
