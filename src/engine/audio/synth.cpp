#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Headroom under full scale, so a clip mixed alone never clips.
constexpr float kPeak = 0.9f;

// A one-pole filter: cheap, gentle, and all a synthesised cue needs.
class OnePole {
 public:
  OnePole(float cutoff, int rate)
      : a_(cutoff > 0 ? float(1 - std::exp(-kTwoPi * cutoff / rate)) : 1) {}
  float low(float x) { return y_ += a_ * (x - y_); }
  float high(float x) { return x - low(x); }

 private:
  float a_;
  float y_ = 0;
};

// Noise that is the same on every run, so clips are too.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : s_(seed | 1) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return float(s_) / 2147483648.0f - 1;
  }

 private:
  std::uint32_t s_;
};

float oscillator(Wave w, double phase, Noise& noise) {
  double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return float(std::sin(kTwoPi * p));
    case Wave::Square:
      return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw:
      return float(2 * p - 1);
    case Wave::Triangle:
      return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Noise:
      return noise.next();
  }
  return 0;
}

float envelope(const SoundVoice& v, float t, float held) {
  auto level = [&](float u) {
    if (u < v.attack) return u / v.attack;
    u -= v.attack;
    if (u < v.decay) return 1 - (1 - v.sustain) * u / v.decay;
    return v.sustain;
  };
  if (t < held) return level(t);
  if (v.release <= 0) return 0.0f;
  return level(held) * std::max(0.0f, 1 - (t - held) / v.release);
}

// One note of a voice, added into `out` from `start` s for `held` s and its release.
void note(const SoundVoice& v, float freq, float start, float held, int rate, std::uint32_t seed,
          std::vector<float>& out) {
  const std::size_t first = std::size_t(std::max(0.0f, start) * rate);
  const std::size_t count = std::size_t((held + v.release) * rate) + 1;
  const std::size_t last = std::min(out.size(), first + count);
  const float sweepTo = v.to > 0 ? v.to : freq;
  const double ratio = double(sweepTo) / freq;
  OnePole low(v.lowpass, rate), high(v.highpass, rate);
  Noise noise(seed);
  double phase = 0;
  for (std::size_t i = first; i < last; ++i) {
    float t = float(i - first) / rate;
    double f =
        ratio == 1 ? freq : freq * std::pow(ratio, std::min(1.0f, held > 0 ? t / held : 1.0f));
    float s = oscillator(v.wave, phase, noise);
    phase += f / rate;
    if (v.lowpass > 0) s = low.low(s);
    if (v.highpass > 0) s = high.high(s);
    out[i] += v.gain * envelope(v, t, held) * s;
  }
}

void voice(const SoundVoice& v, float length, int rate, std::uint32_t seed,
           std::vector<float>& out) {
  for (int r = 0; r < v.repeat; ++r) {
    float at = v.at + r * v.every;
    if (v.steps.empty()) {
      float held = v.hold > 0 ? v.hold : std::max(0.0f, length - at - v.release);
      note(v, v.freq, at, held, rate, seed + r, out);
      continue;
    }
    float held = v.hold > 0 ? v.hold : std::max(0.0f, v.step - v.release);
    for (std::size_t s = 0; s < v.steps.size(); ++s)
      for (float f : v.steps[s])
        note(v, f, at + s * v.step, held, rate, seed + r * 977 + std::uint32_t(s), out);
  }
}

// How long a note runs inside the clip (a loop's rendered tail included).
double noteSpan(const SoundVoice& v, double start, double held, double end) {
  const double from = std::max(0.0, start);
  return std::max(0.0, std::min(start + held + v.release, end) - from);
}

}  // namespace

RenderCost renderCost(const SoundRecipe& recipe) {
  RenderCost cost;
  const double end = recipe.length + (recipe.loop ? 1.0 : 0.0);
  for (const SoundVoice& v : recipe.voices) {
    // Doubles throughout: a hostile repeat count must not wrap round.
    for (double r = 0; r < v.repeat; ++r) {
      const double at = v.at + r * v.every;
      if (v.steps.empty()) {
        const double held = v.hold > 0 ? v.hold : std::max(0.0, recipe.length - at - v.release);
        cost.notes += 1;
        cost.noteSeconds += noteSpan(v, at, held, end);
        continue;
      }
      const double held = v.hold > 0 ? v.hold : std::max(0.0, double(v.step) - v.release);
      for (std::size_t s = 0; s < v.steps.size(); ++s) {
        cost.notes += double(v.steps[s].size());
        cost.noteSeconds += double(v.steps[s].size()) * noteSpan(v, at + s * v.step, held, end);
      }
    }
  }
  return cost;
}

std::vector<float> renderRecipe(const SoundRecipe& recipe, int rate) {
  const std::size_t n = std::max<std::size_t>(1, std::size_t(recipe.length * rate));
  // A loop renders a tail past its end and folds it over its start, so notes
  // ringing over the end carry on into the next time round.
  const std::size_t tail = recipe.loop ? std::size_t(rate) : 0;
  std::vector<float> out(n + tail, 0.0f);
  std::uint32_t seed = 0x9e3779b9u;
  for (const SoundVoice& v : recipe.voices) voice(v, recipe.length, rate, seed += 7919, out);
  if (recipe.loop) {
    for (std::size_t i = 0; i < tail; ++i) out[i % n] += out[n + i];
    out.resize(n);
  }
  float peak = 0;
  for (float& s : out) {
    s *= recipe.gain;
    peak = std::max(peak, std::abs(s));
  }
  if (peak > kPeak)
    for (float& s : out) s *= kPeak / peak;
  return out;
}

}  // namespace engine
