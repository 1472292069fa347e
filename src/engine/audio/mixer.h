#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/clip_bank.h"
#include "engine/audio/command_queue.h"

namespace engine {

// Mixes the clips that are playing into the sound card's buffer. The game's
// frame calls play, stop, set and setHeld; the card's thread calls render.
// They meet only in a lock-free ring, and render never allocates.
class Mixer {
 public:
  static constexpr int kVoices = 32;

  // The bank must outlive the mixer and not change while it renders.
  explicit Mixer(const ClipBank& clips);

  // `voice` is the caller's own number for the sound, used to stop or change it.
  void play(std::uint32_t voice, int clip, float volume, float pitch, bool loop);
  void stop(std::uint32_t voice);
  void set(std::uint32_t voice, float volume, float pitch);
  // While held the mix is silent and every sound waits where it was.
  void setHeld(bool held) { held_.store(held, std::memory_order_relaxed); }

  // Fills `frames` frames of `channels` interleaved samples.
  void render(float* out, int frames, int channels);
  // Sounds the last render left playing (for tests and the log).
  int playing() const { return playing_.load(std::memory_order_relaxed); }

 private:
  // What the game's frame asks of the mixer, queued for the card's thread.
  struct Command {
    enum Kind : std::uint8_t { Play, Stop, Set } kind = Play;
    std::uint32_t voice = 0;
    int clip = -1;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
  };
  // A clip being played, in one of the fixed slots.
  struct Voice {
    std::uint32_t id = 0;
    const std::int16_t* data = nullptr;  // null: the slot is free
    std::size_t size = 0;
    double position = 0;
    float gain = 0;    // now, ramped towards target so changes never click
    float target = 0;  // 0 with `stopping`: fading out to free the slot
    float pitch = 1;
    float step = 1;  // the clip's own: below 1 for one kept at a lower rate
    bool loop = false;
    bool stopping = false;
  };

  void apply(const Command& c);
  Voice* find(std::uint32_t id);
  float next(Voice& v);

  const ClipBank& clips_;
  float ramp_;  // the most a voice's gain moves in one sample
  CommandQueue<Command, 1024> commands_;
  std::array<Voice, kVoices> voices_{};
  std::atomic<bool> held_{false};
  float fade_ = 1;  // the whole mix's gain, towards 0 while held
  std::atomic<int> playing_{0};
};

}  // namespace engine
