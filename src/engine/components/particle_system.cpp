#include "engine/components/particle_system.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine {

namespace {
std::int64_t gameNow() {
  return Runtime::exists() ? Runtime::get().clock().gameTicks() : 0;
}
}  // namespace

const ClassInfo& ParticleSystem::staticClass() {
  using P = ParticleSystem;
  static const ClassInfo info =
      ClassBuilder<P, Component>("ParticleSystem")
          .field("duration", &P::duration)
          .field("startDelay", &P::startDelay)
          .field("startLifetime", &P::startLifetime)
          .field("loop", &P::loop)
          .field("playOnAwake", &P::playOnAwake)
          .field("rate", &P::rate)
          .field("bursts", &P::bursts)
          .field("maxParticles", &P::maxParticles)
          .field("seed", &P::seed)
          .field("direction", &P::direction)
          .field("spread", &P::spread)
          .field("shapeSize", &P::shapeSize)
          .field("followView", &P::followView)
          .field("startSpeed", &P::startSpeed)
          .field("speedVariation", &P::speedVariation)
          .field("lifetimeVariation", &P::lifetimeVariation)
          .field("gravity", &P::gravity)
          .field("drag", &P::drag)
          .field("spin", &P::spin)
          .field("startSize", &P::startSize)
          .field("sizeVariation", &P::sizeVariation)
          .field("sizeOverLife", &P::sizeOverLife)
          .field("startColor", &P::startColor)
          .field("colors", &P::colors)
          .field("colorOverLife", &P::colorOverLife)
          .field("stretch", &P::stretch)
          .field("sprite", &P::sprite)
          .field("blend", &P::blend)
          .property("playing", {FieldKind::Bool}, [](const P& p) { return Value(p.playing()); })
          .property("plays", {FieldKind::Int}, [](const P& p) { return Value(p.plays()); })
          .property("particleCount", {FieldKind::Int},
                    [](const P& p) { return Value(int(p.particles().size())); })
          .build();
  return info;
}

void ParticleSystem::play() {
  playback_.start(gameNow());
  // Seeded afresh each play: the same effect plays out the same on every run,
  // and a second play of it differs from the first.
  random_.seed(std::uint64_t(std::uint32_t(seed)) * 0x9E3779B97F4A7C15ull +
               std::uint64_t(playback_.starts));
  elapsed_ = 0;
  emitCarry_ = 0;
  // The pool's whole size up front: a playing effect never allocates.
  particles_.reserve(std::size_t(capacity()));
}

void ParticleSystem::stop() {
  playback_.stop();
}

bool ParticleSystem::playing() const {
  // Never "until stopped": a run of no length is over at once.
  std::int64_t length = Clock::ticks(double(startDelay) + duration + startLifetime);
  return playback_.playingAt(gameNow(), length > 0 ? length : 1, loop);
}

int ParticleSystem::capacity() const {
  return std::clamp(maxParticles, 0, kHardCap);
}

void ParticleSystem::activated() {
  if (playOnAwake) play();
}

void ParticleSystem::deactivated() {
  stop();
  // A hidden effect's particles would be stale when it is next shown.
  particles_.clear();
}

}  // namespace engine
