#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {

// How a value goes from one key to the next: straight, or easing out of one
// key and into the next.
enum class Ease { Linear, Smooth };

// What a track moves on its object.
enum class TrackProperty { Position, Rotation, Scale, Active, Color };

// One value at one moment of a clip: up to four numbers (a vector, Euler
// degrees, a colour, or 0/1 for the active flag).
struct ClipKey {
  float time = 0;
  std::array<float, 4> value{};
};

// The keys of one property of one object, found by a path from the animated
// object ("" for the object itself).
struct ClipTrack {
  std::string path;
  TrackProperty property = TrackProperty::Position;
  Ease ease = Ease::Linear;
  std::vector<ClipKey> keys;  // by time, at least one
};

// A method of the animated object's behaviours, called when the clip passes `time`.
struct ClipEventKey {
  float time = 0;
  std::string method;
};

// A clip: tracks and events over time, played once (holding its last pose)
// or looped.
struct Clip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEventKey> events;  // by time
};

}  // namespace engine
