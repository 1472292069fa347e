/*
 * Draws the UI's icons as signed distances and packs them into one single-channel atlas. Small
 * shape functions give the distance from a point to a circle, box, segment or polygon, negative
 * inside, and an icon is built from them with min to join and max to carve. paintIcons walks the
 * names, samples the matching shape at each pixel centre of its cell and squeezes the distance
 * into a byte. The tie between a name and its shape is position alone: an entry's place in the
 * name list must equal its case number in the switch.
 */
#include "platform/gl/icon_painter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace platform {

namespace {

// A point or vector in icon space, where a cell spans -1..1 on both axes with y up.
struct P {
  float x, y;
};
P operator-(P a, P b) {
  return {a.x - b.x, a.y - b.y};
}
P operator+(P a, P b) {
  return {a.x + b.x, a.y + b.y};
}
P operator*(P a, float s) {
  return {a.x * s, a.y * s};
}
float dot(P a, P b) {
  return a.x * b.x + a.y * b.y;
}
float len(P a) {
  return std::sqrt(dot(a, a));
}

float circle(P p, P c, float r) {
  return len(p - c) - r;
}
// Folding the circle's distance with fabs makes both sides of the line positive, so taking half
// away leaves a band. With r 0.34 and half 0.09 it covers radii 0.25 to 0.43.
float ring(P p, P c, float r, float half) {
  return std::fabs(circle(p, c, r)) - half;
}
// half is the full half-size, rounding included: the box is shrunk by round, then grown back, so a
// half width of 0.56 with round 0.1 still ends at 0.56. round should not exceed the smaller half.
float box(P p, P c, P half, float round = 0) {
  P d{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
  P out{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return len(out) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
// A line with round caps, r being half its thickness. h is the nearest place along it, held to
// 0..1 so that the ends count. a and b must differ, or the division is by zero.
float segment(P p, P a, P b, float r) {
  P pa = p - a, ba = b - a;
  float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
  return len(pa - ba * h) - r;
}
// Any simple polygon, by its corners in order.
float polygon(P p, std::initializer_list<P> pts) {
  const P* v = pts.begin();
  int n = int(pts.size());
  // Squared distances are compared throughout, so one square root at the end is enough.
  float d = dot(p - v[0], p - v[0]);
  float s = 1;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    P e = v[j] - v[i], w = p - v[i];
    P b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
    d = std::min(d, dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // s flips for each edge that a ray from p towards +x crosses, so an odd count leaves it
    // negative, inside. Pairing >= with < counts a corner shared by two edges once, and either
    // winding works.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float unite(std::initializer_list<float> ds) {
  return std::min(ds);
}
// Takes shape b out of shape a. After a cut or a union the sign is right, but near joints the size
// may fall short of the true distance.
float cut(float a, float b) {
  return std::max(a, -b);
}
// Turns the point clockwise, so a shape measured at the result appears turned counter-clockwise by
// the same angle.
P rotated(P p, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

float music(P p) {
  return unite({circle(p, {-0.38f, -0.5f}, 0.21f), circle(p, {0.44f, -0.36f}, 0.21f),
                box(p, {-0.22f, 0.02f}, {0.055f, 0.52f}), box(p, {0.6f, 0.16f}, {0.055f, 0.52f}),
                segment(p, {-0.22f, 0.5f}, {0.6f, 0.66f}, 0.1f)});
}

float doorFrame(P p) {
  // The box's outline alone, 0.12 thick: its inner edge lies at x 0.44, which leaves a gap of 0.06
  // round the closed door's panel of half width 0.38.
  return std::fabs(box(p, {0, 0}, {0.5f, 0.78f}, 0.04f)) - 0.06f;
}

// A five-pointed star: the plane folded by the star's mirror lines down to
// one half-point, then the distance to that edge. inner sets how deep the
// valleys between the points are (0..1).
float star(P p, float r, float inner) {
  const P k1{0.809016994f, -0.587785252f};
  const P k2{-k1.x, k1.y};
  p.x = std::fabs(p.x);
  p = p - k1 * (2 * std::max(dot(k1, p), 0.0f));
  p = p - k2 * (2 * std::max(dot(k2, p), 0.0f));
  p.x = std::fabs(p.x);
  p.y -= r;
  // The edge from the tip, now at the origin, to the valley. The valley lies at radius r * inner,
  // so 0.86 and 0.45 put it at about 0.39 from the centre.
  P ba = P{-k1.y, k1.x} * inner - P{0, 1};
  float h = std::clamp(dot(p, ba) / dot(ba, ba), 0.0f, r);
  float d = len(p - ba * h);
  // The side of the edge on which the folded point lies gives the sign, negative towards the
  // centre.
  return (p.y * ba.x - p.x * ba.y) < 0 ? -d : d;
}

// A fat arrow pointing right: its head and a short shaft.
float turnArrow(P p) {
  // Taking 0.03 off the head's distance grows it by that much and rounds its corners. The shaft
  // ends at x 0.16, past the head's base, so no seam shows.
  return std::min(polygon(p, {{0.82f, 0}, {0.12f, 0.68f}, {0.12f, -0.68f}}) - 0.03f,
                  box(p, {-0.3f, 0}, {0.46f, 0.24f}, 0.04f));
}

float icon(int i, P p) {
  switch (i) {
    case 0: {  // lock
      float body = box(p, {0, -0.3f}, {0.56f, 0.42f}, 0.1f);
      // Only the ring's part above y 0.22 is kept, as the arch. The legs have the ring's thickness
      // and run from inside the body to just past that height.
      float shackle = std::max(ring(p, {0, 0.22f}, 0.34f, 0.09f), 0.22f - p.y);
      float legs =
          std::min(box(p, {-0.34f, 0.1f}, {0.09f, 0.14f}), box(p, {0.34f, 0.1f}, {0.09f, 0.14f}));
      float hole = std::min(circle(p, {0, -0.22f}, 0.11f), box(p, {0, -0.4f}, {0.05f, 0.16f}));
      return cut(unite({body, shackle, legs}), hole);
    }
    case 1: {  // coin
      float d = cut(circle(p, {0, 0}, 0.8f), ring(p, {0, 0}, 0.6f, 0.05f));
      return cut(d, box(p, {0, 0}, {0.09f, 0.32f}, 0.04f));
    }
    case 2:  // play
      return polygon(p, {{-0.42f, -0.62f}, {0.68f, 0}, {-0.42f, 0.62f}}) - 0.04f;
    case 3:  // pause
      return std::min(box(p, {-0.3f, 0}, {0.16f, 0.62f}, 0.06f),
                      box(p, {0.3f, 0}, {0.16f, 0.62f}, 0.06f));
    case 4: {  // settings: a gear
      float d = circle(p, {0, 0}, 0.56f);
      for (int t = 0; t < 8; ++t) {
        // Turning the point by 45 degrees a step lets one upright tooth serve for all eight. It
        // starts at 0.48, inside the disc's 0.56, so it joins on.
        P q = rotated(p, t * 3.14159265f / 4);
        d = std::min(d, box(q, {0, 0.66f}, {0.14f, 0.18f}, 0.04f));
      }
      return cut(d, circle(p, {0, 0}, 0.24f));
    }
    case 5:  // music
      return music(p);
    case 6: {  // music-off
      float slash = segment(p, {-0.75f, 0.75f}, {0.75f, -0.75f}, 0.075f);
      // The notes are cut by a slash 0.09 wider on each side than the one then drawn, which leaves
      // a clear gap along it.
      return std::min(cut(music(p), slash - 0.09f), slash);
    }
    case 7:  // back: an arrow pointing left
      return std::min(polygon(p, {{-0.75f, 0}, {-0.12f, -0.58f}, {-0.12f, 0.58f}}),
                      box(p, {0.25f, 0}, {0.5f, 0.15f}, 0.04f));
    case 8:  // left
      return std::min(segment(p, {0.28f, 0.62f}, {-0.3f, 0}, 0.14f),
                      segment(p, {-0.3f, 0}, {0.28f, -0.62f}, 0.14f));
    case 9:  // right
      return std::min(segment(p, {-0.28f, 0.62f}, {0.3f, 0}, 0.14f),
                      segment(p, {0.3f, 0}, {-0.28f, -0.62f}, 0.14f));
    case 10: {  // home
      float roof = polygon(p, {{-0.85f, 0.05f}, {0, 0.8f}, {0.85f, 0.05f}});
      float body = box(p, {0, -0.36f}, {0.56f, 0.44f});
      return cut(std::min(roof, body), box(p, {0, -0.52f}, {0.15f, 0.3f}));
    }
    case 11: {  // restart: a circling arrow
      float arc = ring(p, {0, 0}, 0.5f, 0.11f);
      // The gap, a wedge between 10 and 80 degrees.
      P n1{-std::sin(0.17f), std::cos(0.17f)}, n2{std::sin(1.4f), -std::cos(1.4f)};
      // Negative only where p is on the inner side of both edges, since n1 and n2 both point into
      // the gap.
      float wedge = std::max(-dot(p, n1), -dot(p, n2));
      arc = cut(arc, wedge);
      P end{0.5f * std::cos(1.4f), 0.5f * std::sin(1.4f)};
      // t runs clockwise along the circle into the gap and r points outwards. The head's base is
      // set back 0.05 along t so that it overlaps the arc's end.
      P t{std::sin(1.4f), -std::cos(1.4f)}, r{std::cos(1.4f), std::sin(1.4f)};
      float head =
          polygon(p, {end + r * 0.27f - t * 0.05f, end + t * 0.32f, end - r * 0.27f - t * 0.05f});
      return std::min(arc, head);
    }
    case 12:  // next
      return std::min(polygon(p, {{-0.62f, -0.62f}, {0.32f, 0}, {-0.62f, 0.62f}}) - 0.03f,
                      box(p, {0.52f, 0}, {0.11f, 0.62f}, 0.04f));
    case 13:  // close
      return std::min(segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.13f),
                      segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.13f));
    case 14: {  // door-open
      float panel = polygon(p, {{-0.44f, -0.7f}, {0.18f, -0.9f}, {0.18f, 0.92f}, {-0.44f, 0.7f}});
      return std::min(doorFrame(p), cut(panel, circle(p, {0.02f, 0}, 0.07f)));
    }
    case 15:  // door-close
      return std::min(doorFrame(p),
                      cut(box(p, {0, 0}, {0.38f, 0.66f}), circle(p, {0.22f, 0}, 0.07f)));
    case 16: {  // camera
      float body = std::min(box(p, {0, -0.1f}, {0.78f, 0.5f}, 0.12f),
                            box(p, {-0.25f, 0.46f}, {0.24f, 0.13f}, 0.05f));
      // The inner disc is joined after the cut, or the hole would swallow it; an empty ring from
      // 0.2 to 0.34 is left as the lens's edge.
      return std::min(cut(body, circle(p, {0, -0.1f}, 0.34f)), circle(p, {0, -0.1f}, 0.2f));
    }
    case 17:  // steering
      return unite({ring(p, {0, 0}, 0.64f, 0.1f), circle(p, {0, 0}, 0.18f),
                    segment(p, {0, 0}, {-0.62f, 0.08f}, 0.085f),
                    segment(p, {0, 0}, {0.62f, 0.08f}, 0.085f),
                    segment(p, {0, 0}, {0, -0.62f}, 0.085f)});
    case 18:  // arrows
      return unite({polygon(p, {{0, 0.88f}, {-0.3f, 0.42f}, {0.3f, 0.42f}}),
                    polygon(p, {{0, -0.88f}, {0.3f, -0.42f}, {-0.3f, -0.42f}}),
                    polygon(p, {{-0.88f, 0}, {-0.42f, -0.3f}, {-0.42f, 0.3f}}),
                    polygon(p, {{0.88f, 0}, {0.42f, 0.3f}, {0.42f, -0.3f}}),
                    circle(p, {0, 0}, 0.16f)});
    case 19: {  // light: a headlamp with its beams
      // Keeps the half of the disc to the right of x -0.42, with its flat side to the left.
      float lamp = std::max(circle(p, {-0.42f, 0}, 0.52f), -0.42f - p.x);
      return unite({lamp, segment(p, {0.32f, 0.36f}, {0.8f, 0.36f}, 0.07f),
                    segment(p, {0.32f, 0}, {0.8f, 0}, 0.07f),
                    segment(p, {0.32f, -0.36f}, {0.8f, -0.36f}, 0.07f)});
    }
    case 20: {  // fuel: a pump with its hose
      float body = cut(box(p, {-0.22f, -0.05f}, {0.4f, 0.72f}, 0.08f),
                       box(p, {-0.22f, 0.3f}, {0.24f, 0.17f}, 0.03f));
      return unite({body, segment(p, {0.18f, 0.32f}, {0.58f, 0.12f}, 0.07f),
                    segment(p, {0.58f, 0.12f}, {0.58f, -0.5f}, 0.07f),
                    box(p, {-0.22f, -0.8f}, {0.52f, 0.07f})});
    }
    case 21:  // star
      return star(p - P{0, 0.06f}, 0.86f, 0.45f);
    case 22:  // check
      return std::min(segment(p, {-0.62f, 0.02f}, {-0.18f, -0.45f}, 0.13f),
                      segment(p, {-0.18f, -0.45f}, {0.66f, 0.5f}, 0.13f));
    case 23: {  // cart
      float basket = polygon(p, {{-0.55f, 0.38f}, {0.75f, 0.38f}, {0.56f, -0.2f}, {-0.4f, -0.2f}});
      return unite({basket, segment(p, {-0.88f, 0.58f}, {-0.55f, 0.38f}, 0.07f),
                    circle(p, {-0.28f, -0.52f}, 0.13f), circle(p, {0.42f, -0.52f}, 0.13f)});
    }
    case 24: {  // exit: a door with an arrow leaving it
      // The opening in the frame's right side reaches 0.3 up and down, while the arrow's shaft
      // reaches 0.1, so the two stay apart.
      float frame = cut(std::fabs(box(p, {-0.3f, 0}, {0.4f, 0.75f}, 0.04f)) - 0.07f,
                        box(p, {0.1f, 0}, {0.12f, 0.3f}));
      float arrow = std::min(box(p, {0.2f, 0}, {0.36f, 0.1f}),
                             polygon(p, {{0.9f, 0}, {0.5f, 0.34f}, {0.5f, -0.34f}}));
      return std::min(frame, arrow);
    }
    case 25: {  // pedal
      float d = box(p, {0, 0}, {0.44f, 0.78f}, 0.16f);
      for (float y : {-0.38f, 0.0f, 0.38f}) d = cut(d, box(p, {0, y}, {0.28f, 0.055f}, 0.03f));
      return d;
    }
    case 26: {  // brake: the wide pedal
      float d = box(p, {0, 0}, {0.74f, 0.46f}, 0.16f);
      for (float y : {-0.2f, 0.0f, 0.2f}) d = cut(d, box(p, {0, y}, {0.54f, 0.045f}, 0.02f));
      return d;
    }
    case 27: {  // wheel
      float d = std::min(ring(p, {0, 0}, 0.66f, 0.16f), circle(p, {0, 0}, 0.2f));
      for (int s = 0; s < 5; ++s) {
        P q = rotated(p, s * 2 * 3.14159265f / 5);
        d = std::min(d, segment(q, {0, 0}, {0, 0.55f}, 0.07f));
      }
      return d;
    }
    case 28:  // horn: a trumpet's flared bell with its mouthpiece
      return std::min(polygon(p, {{-0.62f, -0.16f},
                                  {-0.62f, 0.16f},
                                  {0.08f, 0.26f},
                                  {0.66f, 0.62f},
                                  {0.66f, -0.62f},
                                  {0.08f, -0.26f}}),
                      box(p, {-0.76f, 0}, {0.1f, 0.28f}, 0.04f));
    case 29:  // rider: a head over a pair of shoulders
      return std::min(circle(p, {0, 0.4f}, 0.27f), box(p, {0, -0.46f}, {0.54f, 0.34f}, 0.3f));
    case 30:  // turn-left: the indicators' arrow, pointing left
      return turnArrow({-p.x, p.y});
    case 31:  // turn-right
      return turnArrow(p);
    default:
      // Well outside any outline: an index without a case, the -1 of an unknown name included,
      // paints nothing.
      return 1;
  }
}

}  // namespace

const std::vector<std::string_view>& iconNames() {
  // Built on the first call and kept, so the returned reference stays valid; the views point at
  // string literals.
  static const std::vector<std::string_view> names = {
      "lock",   "coin",     "play",   "pause",   "settings", "music", "music-off", "back",
      "left",   "right",    "home",   "restart", "next",     "close", "door-open", "door-close",
      "camera", "steering", "arrows", "light",   "fuel",     "star",  "check",     "cart",
      "exit",   "pedal",    "brake",  "wheel",   "horn",     "rider", "turn-left", "turn-right"};
  return names;
}

int iconIndex(std::string_view name) {
  const auto& names = iconNames();
  // Names must match exactly, case included.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  return -1;
}

float iconDistance(int i, float x, float y) {
  return icon(i, {x, y});
}

IconAtlas paintIcons() {
  IconAtlas a;
  int count = int(iconNames().size());
  // Rounds up, so a part-filled last row still gets its space: 32 names in 8 columns make 4 rows,
  // an atlas of 768 by 384.
  int rows = (count + IconAtlas::kColumns - 1) / IconAtlas::kColumns;
  a.width = IconAtlas::kColumns * IconAtlas::kCell;
  a.height = rows * IconAtlas::kCell;
  // Zero is the farthest outside, so cells left without an icon read as empty.
  a.pixels.assign(std::size_t(a.width) * a.height, 0);
  const float half = IconAtlas::kCell * 0.5f;
  for (int i = 0; i < count; ++i) {
    int cx = (i % IconAtlas::kColumns) * IconAtlas::kCell;
    int cy = (i / IconAtlas::kColumns) * IconAtlas::kCell;
    for (int y = 0; y < IconAtlas::kCell; ++y)
      for (int x = 0; x < IconAtlas::kCell; ++x) {
        // Cell rows run bottom up, as GL reads them; icon space has y up.
        float px = (x + 0.5f - half) / half, py = (y + 0.5f - half) / half;
        // Half a cell is one unit of icon space, so this turns the distance into atlas pixels.
        float d = icon(i, {px, py}) * half;
        // The outline falls on 0.5, with 1 reached kRange pixels inside and 0 as far outside. A
        // pixel 6 outside gives 0.25, stored as 64; one on the outline is stored as 128.
        float v = 0.5f - d / (2 * IconAtlas::kRange);
        a.pixels[std::size_t(cy + y) * a.width + cx + x] =
            std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
  }
  return a;
}

}  // namespace platform
