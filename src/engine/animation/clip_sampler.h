#pragma once

#include <array>
#include <vector>

#include "engine/animation/clip.h"

namespace engine {

// The track's value at time t of its clip: the first key's before it, the
// last key's after it, and between two keys as the track eases.
std::array<float, 4> sampleTrack(const ClipTrack& track, float t);

// Where in the clip a play that began `elapsed` seconds ago is: held at the
// end when played once, round again when looped.
float clipTime(const Clip& clip, double elapsed);

// True once a play of `elapsed` seconds has reached the clip's end at least once.
bool clipDone(const Clip& clip, double elapsed);

// The events a play passes going from `from` to `to` seconds since it began,
// in order: each once per pass of its time, so a looped clip gives it again
// every round and one long step can give several. `fromStart` counts an event
// at exactly `from` too (the play's first step, for events at 0).
std::vector<const ClipEventKey*> eventsPassed(const Clip& clip, double from, double to,
                                              bool fromStart);

}  // namespace engine
