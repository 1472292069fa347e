#include "engine/animation/clip_sampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A step of a frame longer than this many rounds of a loop is not a frame any
// more; it gives no more events than that, so a stall cannot flood the game.
constexpr double kMaxRoundsPerStep = 64;

float eased(Ease ease, float u) {
  return ease == Ease::Smooth ? u * u * (3 - 2 * u) : u;
}

}  // namespace

std::array<float, 4> sampleTrack(const ClipTrack& track, float t) {
  const std::vector<ClipKey>& keys = track.keys;
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const ClipKey& k) { return time < k.time; });
  const ClipKey& b = *next;
  const ClipKey& a = *(next - 1);
  // The active flag has no in-between: it holds until the next key.
  if (track.property == TrackProperty::Active) return a.value;
  float span = b.time - a.time;
  float u = span > 0 ? eased(track.ease, (t - a.time) / span) : 1;
  std::array<float, 4> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
  return out;
}

float clipTime(const Clip& clip, double elapsed) {
  if (elapsed <= 0) return 0;
  if (clip.length <= 0) return 0;
  if (!clip.loop) return static_cast<float>(std::min<double>(elapsed, clip.length));
  return static_cast<float>(std::fmod(elapsed, double(clip.length)));
}

bool clipDone(const Clip& clip, double elapsed) {
  // Frames are whole microseconds long (a 60 Hz frame is 16666 or 16667), so
  // a play that has reached its end may fall short of it by a few of them.
  constexpr double kRounding = 1e-4;
  return elapsed >= clip.length - kRounding;
}

std::vector<const ClipEventKey*> eventsPassed(const Clip& clip, double from, double to,
                                              bool fromStart) {
  std::vector<const ClipEventKey*> out;
  if (to < from || clip.events.empty()) return out;
  auto passes = [&](double at) { return (at > from || (fromStart && at == from)) && at <= to; };
  if (!clip.loop || clip.length <= 0) {
    for (const ClipEventKey& e : clip.events)
      if (e.time <= clip.length && passes(e.time)) out.push_back(&e);
    return out;
  }
  const double length = clip.length;
  double first = std::max(0.0, std::floor(from / length));
  double last = std::min(std::floor(to / length), first + kMaxRoundsPerStep);
  for (double round = first; round <= last; ++round) {
    for (const ClipEventKey& e : clip.events) {
      if (passes(round * length + e.time)) out.push_back(&e);
    }
  }
  return out;
}

}  // namespace engine
