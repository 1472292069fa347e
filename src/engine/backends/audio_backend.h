#pragma once

namespace engine {

class World;

// Makes the world's audio sources heard; the null one is silent.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Once a frame, after the game has started and stopped what it wants.
  virtual void update(const World& world) = 0;
  // Every sound holds while the game is held, and goes on after.
  virtual void setHeld(bool held) = 0;
};

class NullAudio : public AudioBackend {
 public:
  void update(const World&) override {}
  void setHeld(bool) override {}
};

}  // namespace engine
