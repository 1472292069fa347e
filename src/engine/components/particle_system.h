#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/components/playback.h"
#include "engine/list.h"
#include "engine/math.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_random.h"
#include "engine/reflection.h"

namespace engine {

// What one simulation step of an effect needs to know about its frame.
struct ParticleStep {
  float dt = 0;  // scaled game time
  Vec3 origin;
  Quat rotation;
  bool hasView = false;
  Vec3 eye, forward;
};

// A particle effect. It counts as playing from play() until its delay, duration
// and particle lifetime have passed in game time, or for ever when it loops;
// while it plays it emits particles that the renderer draws as billboards.
class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  // Playback.
  float duration = 5;
  float startDelay = 0;
  float startLifetime = 5;
  bool loop = false;
  bool playOnAwake = true;

  // Emission: a steady rate and bursts at [seconds into each cycle, count].
  float rate = 10;
  List<Vec2> bursts;
  int maxParticles = 100;
  int seed = 0;

  // Where particles start and which way they go.
  Vec3 direction{0, 1, 0};  // the object's own axes
  float spread = 25;        // degrees off the direction, up to 180
  Vec3 shapeSize;           // a box the particles start in; none: a point
  bool followView = false;  // the box is around the view instead of the object

  // How they move.
  float startSpeed = 2;
  float speedVariation = 0;     // share of the speed taken off at random
  float lifetimeVariation = 0;  // share of the lifetime taken off at random
  float gravity = 0;            // times the earth's pull
  float drag = 0;               // share of the speed lost per second
  float spin = 0;               // most degrees a second either way

  // How they look.
  float startSize = 0.5f;
  float sizeVariation = 0;
  List<Vec2> sizeOverLife;
  Color startColor{1, 1, 1, 1};
  List<Color> colors;  // each particle takes one at random
  List<Color> colorOverLife;
  float stretch = 0;  // seconds of travel a particle is drawn long along
  std::string sprite = "soft";
  std::string blend = "alpha";

  // Most particles any one effect may hold, whatever its maxParticles says.
  static constexpr int kHardCap = 2048;

  void play();
  void stop();
  bool playing() const;
  int plays() const { return playback_.starts; }

  // Ages, moves and spawns the effect's particles by one step.
  void simulate(const ParticleStep& step);
  const std::vector<Particle>& particles() const { return particles_; }
  // Whether new particles are still coming from play(): not after stop() nor
  // after the last cycle of an effect that does not loop.
  bool emitting() const;
  int capacity() const;

  void activated() override;
  void deactivated() override;

 private:
  void age(const ParticleStep& step);
  void emit(const ParticleStep& step);
  void spawn(const ParticleStep& step, float preAge);

  Playback playback_;
  std::vector<Particle> particles_;
  ParticleRandom random_;
  float elapsed_ = 0;    // game seconds since play()
  float emitCarry_ = 0;  // part of a particle owed to the next step
  std::uint32_t spawned_ = 0;
};

}  // namespace engine
