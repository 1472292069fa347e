#include "engine/components/particle_system.h"

#include "engine/runtime.h"

namespace engine {

namespace {
std::int64_t gameNow() { return Runtime::exists() ? Runtime::get().clock().gameTicks() : 0; }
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
  playing_ = true;
  startedAt_ = gameNow();
  ++plays_;
}

void ParticleSystem::stop() { playing_ = false; }

bool ParticleSystem::playing() const {
  if (!playing_) return false;
  if (loop) return true;
  return gameNow() - startedAt_ < Clock::ticks(double(startDelay) + duration + startLifetime);
}

void ParticleSystem::activated() {
  if (playOnAwake) play();
}

void ParticleSystem::deactivated() { stop(); }

}  // namespace engine
