/*
 * Plays clips as voices in fixed slots and sums them into one signal. play, stop and set only
 * queue commands; render takes them off the ring, applies them to the slots and then builds each
 * frame from one sample of every busy voice. The slots and the fade are touched only by render and
 * what it calls, so they need no lock.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kFromSample = 1.0f / 32767.0f;

// Room for a few loud sounds at once before the limiter bends them.
constexpr float kMaster = 0.65f;

// Full scale is never passed: loud sums bend smoothly towards it instead.
float limit(float x) {
  // Above the knee tanh starts with slope 1, so the curve joins the straight part without a
  // corner: 1.0 gives about 0.95.
  constexpr float knee = 0.8f;
  float a = std::abs(x);
  if (a <= knee) return x;
  float y = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
  return x < 0 ? -y : y;
}

}  // namespace

// A full change of gain takes 5 ms: at 48000 Hz the ramp is 1/240 a sample.
Mixer::Mixer(const ClipBank& clips)
    : clips_(clips), ramp_(1.0f / (0.005f * float(std::max(1, clips.rate())))) {}

void Mixer::play(std::uint32_t voice, int clip, float volume, float pitch, bool loop) {
  // An unknown clip (-1) or an empty one stops here, since next reads a sample before it checks
  // the position.
  if (clip < 0 || clip >= clips_.size() || clips_.samples(clip).empty()) return;
  commands_.push({Command::Play, voice, clip, volume, pitch, loop});
}

void Mixer::stop(std::uint32_t voice) {
  commands_.push({Command::Stop, voice});
}

void Mixer::set(std::uint32_t voice, float volume, float pitch) {
  commands_.push({Command::Set, voice, -1, volume, pitch});
}

Mixer::Voice* Mixer::find(std::uint32_t id) {
  // A freed slot keeps its old id, so data is checked too.
  for (Voice& v : voices_)
    if (v.data && v.id == id) return &v;
  return nullptr;
}

void Mixer::apply(const Command& c) {
  if (c.kind == Command::Play) {
    Voice* slot = find(c.voice);
    if (!slot) {
      auto free =
          std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.data; });
      // All busy: the quietest sound gives way.
      slot = free != voices_.end() ? &*free
                                   : &*std::min_element(voices_.begin(), voices_.end(),
                                                        [](const Voice& a, const Voice& b) {
                                                          // A stopping voice has target 0, so it gives way
                                                          // before louder ones.
                                                          return a.target < b.target;
                                                        });
    }
    const auto& samples = clips_.samples(c.clip);
    *slot = Voice{c.voice,
                  samples.data(),
                  samples.size(),
                  0,
                  0,
                  std::max(0.0f, c.volume),
                  std::max(0.0f, c.pitch),
                  clips_.step(c.clip),
                  c.loop,
                  false};
    return;
  }
  Voice* v = find(c.voice);
  if (!v) return;
  if (c.kind == Command::Stop) {
    v->stopping = true;
    v->target = 0;
  } else if (!v->stopping) {
    // A stopped voice ignores this: a raised target could keep its gain from reaching 0 and its
    // slot from coming free.
    v->target = std::max(0.0f, c.volume);
    v->pitch = std::max(0.0f, c.pitch);
  }
}

// The voice's next sample, read between two of the clip's by its pitch.
float Mixer::next(Voice& v) {
  std::size_t i = std::size_t(v.position);
  float frac = float(v.position - double(i));
  std::size_t j = i + 1;
  if (j >= v.size) j = v.loop ? 0 : i;
  float a = float(v.data[i]) * kFromSample, b = float(v.data[j]) * kFromSample;
  float s = a + (b - a) * frac;
  if (v.gain < v.target)
    v.gain = std::min(v.target, v.gain + ramp_);
  else if (v.gain > v.target)
    v.gain = std::max(v.target, v.gain - ramp_);
  s *= v.gain;
  v.position += double(v.pitch) * v.step;
  if (v.position >= double(v.size)) {
    if (v.loop) {
      // The overshoot is kept: at size 100, position 100.75 goes on from 0.75.
      v.position = std::fmod(v.position, double(v.size));
    } else {
      v.data = nullptr;
    }
  }
  if (v.stopping && v.gain <= 0) v.data = nullptr;
  return s;
}

void Mixer::render(float* out, int frames, int channels) {
  // Drained even while held, so the ring empties and changes wait in the slots.
  for (Command c; commands_.pop(c);) apply(c);
  std::fill(out, out + std::size_t(frames) * channels, 0.0f);
  int playing = 0;
  for (const Voice& v : voices_) playing += v.data != nullptr;
  playing_.store(playing, std::memory_order_relaxed);
  const bool held = held_.load(std::memory_order_relaxed);
  // Held, the mix fades out and then stands still; it fades back in after.
  if ((held && fade_ <= 0) || playing == 0) return;
  for (int f = 0; f < frames; ++f) {
    fade_ = held ? std::max(0.0f, fade_ - ramp_) : std::min(1.0f, fade_ + ramp_);
    // Returns before next runs, so positions stand still; the rest of the buffer is already zero.
    if (held && fade_ <= 0) return;
    float sum = 0;
    for (Voice& v : voices_)
      if (v.data) sum += next(v);
    float s = limit(sum * kMaster * fade_);
    for (int ch = 0; ch < channels; ++ch) out[f * channels + ch] = s;
  }
}

}  // namespace engine
