/*
 * Sets the alpha of each child Image from unscaled time, so a peak of brightness runs along the
 * row once per period and starts over. An empty row, or a period that is zero, negative or NaN, is
 * left as it is.
 */
#include "engine/ui/waiting_dots.h"

#include <algorithm>
#include <cmath>

#include "engine/components/image.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace engine {

const ClassInfo& WaitingDots::staticClass() {
  static const ClassInfo info = ClassBuilder<WaitingDots, Behaviour>("WaitingDots")
                                    .field("period", &WaitingDots::period)
                                    .build();
  return info;
}

void WaitingDots::update() {
  const GameObject& row = object();
  const int count = row.childCount();
  if (count == 0 || !(period > 0)) return;
  const double phase = std::fmod(gameClock().unscaledTime() / period, 1.0) * count;
  for (int i = 0; i < count; ++i) {
    Image* dot = row.child(i).getComponent<Image>().tryGet();
    if (!dot) continue;
    // The lit dot is full, its neighbours fade off it, the rest stay dim.
    double away = std::fabs(phase - (i + 0.5));
    // Distance wraps round the row: with 3 dots and phase 2.9, dot 0 is 2.4 away directly but 0.6
    // round the end, giving alpha 0.328.
    away = std::min(away, count - away);
    dot->color.a = float(0.2 + 0.8 * std::max(0.0, 1.0 - 1.4 * away));
  }
}

}  // namespace engine
