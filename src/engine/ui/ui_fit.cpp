#include "engine/ui/ui_fit.h"

#include <algorithm>
#include <limits>

#include "engine/ui/ui_layout.h"

namespace engine {

namespace {

// Half a pixel either way, as the screens' own checks allow: elements that
// meet by no more than that at 1 lie apart.
constexpr float kSlack = 0.5f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// The factors at which a + b t > 0 holds: (lo, hi), narrowed in place.
void narrow(float a, float b, float& lo, float& hi) {
  if (b > 0) {
    lo = std::max(lo, -a / b);
  } else if (b < 0) {
    hi = std::min(hi, -a / b);
  } else if (a <= 0) {
    lo = kInf;  // never
  }
}

float at(const float edge[2], float t) {
  return edge[0] + edge[1] * t;
}

// Moving t from 1 towards want, the first factor at which the set (lo, hi)
// that must be avoided is met (1 when it holds at 1 already); want when it
// is not met.
float stopBefore(float lo, float hi, float want) {
  if (!(lo < hi)) return want;
  if (want > 1) return hi <= 1 || lo >= want ? want : std::max(1.0f, lo);
  if (want < 1) return lo >= 1 || hi <= want ? want : std::min(1.0f, hi);
  return want;
}

// The two never show at once: one stands in for the other (or its holder).
bool shownApart(const GrowingRect& a, const GrowingRect& b) {
  return (a.insteadOf && isWithin(b.object, *a.insteadOf)) ||
         (b.insteadOf && isWithin(a.object, *b.insteadOf));
}

bool overlapAt(const GrowingRect& a, const GrowingRect& b, float t) {
  return at(a.left, t) + kSlack < at(b.right, t) && at(b.left, t) + kSlack < at(a.right, t) &&
         at(a.top, t) + kSlack < at(b.bottom, t) && at(b.top, t) + kSlack < at(a.bottom, t);
}

// The factors at which the two overlap by more than half the slack: a
// margin that rounding cannot take back.
void overlapSet(const GrowingRect& a, const GrowingRect& b, float& lo, float& hi) {
  lo = -kInf;
  hi = kInf;
  auto gap = [&](const float first[2], const float second[2]) {
    // second - first - slack / 2 > 0
    narrow(second[0] - first[0] - kSlack / 2, second[1] - first[1], lo, hi);
  };
  gap(a.left, b.right);
  gap(b.left, a.right);
  gap(a.top, b.bottom);
  gap(b.top, a.bottom);
}

}  // namespace

FitLimit fitLimit(const std::vector<GrowingRect>& rects, Vec2 screen, float want) {
  FitLimit limit{want};
  float& t = limit.factor;
  // t only ever moves back towards 1, so the last thing that moved it is what stops it.
  auto stop = [&](float lo, float hi, const GrowingRect& a, const GrowingRect* b) {
    const float next = stopBefore(lo, hi, t);
    if (next == t) return;
    t = next;
    limit.first = a.object;
    limit.second = b ? b->object : nullptr;
  };
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const GrowingRect& a = rects[i];
    // Leaving the screen: each edge crossing its side is met at one factor
    // (a group's controls stay on it with their group).
    const bool onScreen = a.piece && at(a.left, 1) >= -kSlack && at(a.top, 1) >= -kSlack &&
                          at(a.right, 1) <= screen.x + kSlack &&
                          at(a.bottom, 1) <= screen.y + kSlack;
    if (onScreen) {
      auto outside = [&](float a0, float a1) {  // a0 + a1 t > 0 is off the screen
        float lo = -kInf, hi = kInf;
        narrow(a0, a1, lo, hi);
        stop(lo, hi, a, nullptr);
      };
      outside(-a.left[0], -a.left[1]);
      outside(-a.top[0], -a.top[1]);
      outside(a.right[0] - screen.x, a.right[1]);
      outside(a.bottom[0] - screen.y, a.bottom[1]);
    }
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      const GrowingRect& b = rects[j];
      if (a.group == b.group) continue;
      // Two pop-ups never show at once; a pop-up over the screen's own controls does.
      const bool over = (!a.layer && b.layerShown) || (!b.layer && a.layerShown);
      const bool hides = (a.seeThrough && b.control) || (b.seeThrough && a.control);
      const bool meet = (a.piece && b.piece && a.layer == b.layer) ||
                        (a.control && b.control && over) || (hides && a.layer != b.layer);
      if (!meet || shownApart(a, b) || overlapAt(a, b, 1)) continue;
      float lo, hi;
      overlapSet(a, b, lo, hi);
      stop(lo, hi, a, &b);
    }
  }
  return limit;
}

}  // namespace engine
