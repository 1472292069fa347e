#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

// One element of a screen as it grows with a canvas's size factor t: each
// edge, in screen pixels, is at + per * t (per is 0 for an element that does
// not grow). A group's pieces grow together: they are the top elements of a
// layer (the screen, or a pop-up over it), and must not meet another piece of
// their layer; the controls in them must not meet the controls of a pop-up
// shown over the screen's own (and those the pop-up's), so that a press never
// finds two on one spot; and a face that lets presses through to what is
// under it must not hide a control of another layer either. An element shown
// instead of another meets nothing inside it.
struct GrowingRect {
  float left[2], right[2], top[2], bottom[2];  // {at, per}
  const GameObject* layer = nullptr;           // none: the screen's own
  bool layerShown = true;
  const GameObject* group = nullptr;
  const GameObject* object = nullptr;     // the element itself, to say what is in the way
  const GameObject* insteadOf = nullptr;  // shown only while this is hidden: never meets it
  bool piece = false;
  bool control = false;
  bool seeThrough = false;  // a face that lets presses through: it must not hide a control
};

// How far a fit went, and what stopped it there: the element that would
// leave the screen (second is null), or the two that would meet; both null
// when nothing was in the way.
struct FitLimit {
  float factor = 1;
  const GameObject* first = nullptr;
  const GameObject* second = nullptr;
};

// How far the factor may go from 1 towards want (either way) before two
// elements of one layer that lie apart at 1 would meet, or one that is on the
// screen at 1 would leave it: want itself when nothing is in the way.
FitLimit fitLimit(const std::vector<GrowingRect>& rects, Vec2 screen, float want);
inline float fittingFactor(const std::vector<GrowingRect>& rects, Vec2 screen, float want) {
  return fitLimit(rects, screen, want).factor;
}

}  // namespace engine
