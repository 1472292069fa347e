#include "platform/gl/texture_painter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Mixes a cell's coordinates and a seed with wrapping unsigned arithmetic into a repeatable value
// from 0 to 1, both included. It keeps 24 bits because a float holds integers of that size
// exactly.
float hash(int x, int y, int seed) {
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u +
                    std::uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

// Value noise that wraps every `period` cells, so every texture tiles.
float noise(float x, float y, int period, int seed) {
  // floor, unlike a cast, also rounds negative coordinates down, so the fractions below stay in
  // 0..1.
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  float fx = x - xi, fy = y - yi;
  // Smoothstep flattens the slope at cell borders, hiding the grid: 0.25 becomes about 0.156,
  // while 0.5 stays 0.5.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) {
    // Adding period after the first remainder handles negatives: with period 8, cell 8 wraps to 0
    // and cell -1 to 7.
    return hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  float a = at(xi, yi), b = at(xi + 1, yi), c = at(xi, yi + 1), d = at(xi + 1, yi + 1);
  // Blends along x on the two cell edges, then between those results along y.
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Octaves of noise over a texture coordinate 0..1, in 0..1.
float fbm(float u, float v, int baseCells, int octaves, int seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  int cells = baseCells;
  for (int o = 0; o < octaves; ++o) {
    // The period equals the cell count, so each octave meets itself at u or v = 1; baseCells must
    // be whole for that. The seed shift keeps the octaves from repeating one pattern.
    sum += amp * noise(u * cells, v * cells, cells, seed + o * 17);
    norm += amp;
    amp *= 0.5f;
    cells *= 2;
  }
  // Divides by the weights used, so the range stays 0..1: four octaves weigh 0.5 + 0.25 + 0.125 +
  // 0.0625 = 0.9375.
  return sum / norm;
}

// Channels may exceed 1 until byte clamps them; grass can reach about 1.13 in green. Alpha
// defaults to 1, fully tinted by the material.
struct Rgba {
  float r, g, b, a = 1;
};

Rgba grey(float v, float tint = 1) {
  return {v, v, v, tint};
}

bool inside(float u, float v, float u0, float v0, float u1, float v1) {
  return u >= u0 && u < u1 && v >= v0 && v < v1;
}

// Whether (u, v) lies on the word FUEL in blocky capitals, in the box from
// (u0, v0) with letters of five by seven cells of the given size.
bool onFuelWord(float u, float v, float u0, float v0, float cell) {
  // Each letter's rows from the top, one bit a column (the leftmost the highest).
  static const unsigned char kLetters[4][7] = {
      {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10},  // F
      {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e},  // U
      {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x1f},  // E
      {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f},  // L
  };
  int col = int(std::floor((u - u0) / cell)), row = 6 - int(std::floor((v - v0) / cell));
  if (u < u0 || v < v0 || row < 0 || row > 6 || col < 0 || col >= 4 * 6 - 1) return false;
  int letter = col / 6, x = col % 6;
  return x < 5 && (kLetters[letter][row] >> (4 - x)) & 1;
}

// The fuel station's sign, v up: a white pump with its hose over the word
// FUEL, on blue inside a white rim. Alpha 0 throughout: the sign keeps its
// own colours whatever its material's.
Rgba fuelSign(float u, float v) {
  const Rgba blue{0.07f, 0.24f, 0.62f, 0}, white{0.97f, 0.97f, 0.95f, 0};
  const Rgba yellow{1.0f, 0.84f, 0.18f, 0};
  float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
  if (edge < 0.035f) return white;
  if (onFuelWord(u, v, 0.11f, 0.09f, 0.034f)) return yellow;
  // The pump: its body with a dark window, the foot it stands on, and the
  // hose out of its side down to the nozzle.
  if (inside(u, v, 0.34f, 0.7f, 0.54f, 0.82f)) return blue;
  if (inside(u, v, 0.3f, 0.46f, 0.58f, 0.88f)) return white;
  if (inside(u, v, 0.26f, 0.42f, 0.62f, 0.47f)) return white;
  if (inside(u, v, 0.58f, 0.78f, 0.7f, 0.82f)) return white;
  if (inside(u, v, 0.66f, 0.55f, 0.7f, 0.82f)) return white;
  if (inside(u, v, 0.62f, 0.51f, 0.72f, 0.56f)) return white;
  return blue;
}

Rgba paint(std::string_view name, float u, float v) {
  if (name == "sign-fuel") return fuelSign(u, v);
  if (name == "grass") {
    float n = fbm(u, v, 8, 4, 11);
    float blades = hash(int(u * 256), int(v * 256), 5);
    float l = 0.8f + 0.22f * n + 0.12f * (blades - 0.5f);
    return {l * 0.95f, l * 1.05f, l * 0.85f};
  }
  if (name == "ground") {
    float n = fbm(u, v, 8, 4, 21);
    float patch = fbm(u, v, 4, 2, 23);
    float l = 0.8f + 0.22f * n;
    return {l * (0.95f + 0.1f * patch), l, l * (0.9f - 0.1f * patch)};
  }
  if (name == "mud") {
    float n = fbm(u, v, 3, 5, 31);
    float puddle = std::clamp((fbm(u, v, 2, 3, 37) - 0.6f) * 8.0f, 0.0f, 1.0f);
    float l = 0.7f + 0.4f * n - 0.25f * puddle;
    return grey(l);
  }
  if (name == "gravel") {
    float stones = noise(u * 48, v * 48, 48, 41);
    float fine = hash(int(u * 256), int(v * 256), 43);
    float l = 0.65f + 0.3f * stones + 0.15f * (fine - 0.5f);
    return grey(l);
  }
  if (name == "concrete") {
    float n = fbm(u, v, 8, 4, 51);
    float seam = (std::fabs(u - 0.5f) < 0.006f || std::fabs(v - 0.5f) < 0.006f) ? 0.75f : 1.0f;
    return grey((0.82f + 0.18f * n) * seam);
  }
  if (name == "asphalt") {
    // Across the road: the centre dashes at 0.5, the edge lines near 0 and 1.
    float n = fbm(u, v, 16, 3, 61);
    Rgba c = grey(0.85f + 0.3f * (n - 0.5f));
    bool edge = (u > 0.035f && u < 0.055f) || (u > 0.945f && u < 0.965f);
    bool dash = std::fabs(u - 0.5f) < 0.012f && std::fmod(v, 1.0f) < 0.4f;
    if (edge) c = {0.92f, 0.92f, 0.9f, 0};
    if (dash) c = {0.95f, 0.8f, 0.25f, 0};
    return c;
  }
  if (name == "water") {
    float n = fbm(u, v, 4, 4, 71);
    float ripple = 0.5f + 0.5f * std::sin((v * 12 + n * 3) * 6.2831853f);
    float l = 0.75f + 0.15f * n + 0.1f * ripple;
    return {0.55f * l, 0.8f * l, 1.0f * l};
  }
  if (name == "rock") {
    float n = fbm(u, v, 4, 5, 81);
    float cracks = std::fabs(noise(u * 8, v * 8, 8, 83) - 0.5f) < 0.03f ? 0.6f : 1.0f;
    return grey((0.6f + 0.45f * n) * cracks);
  }
  if (name == "brick") {
    float rows = 8, cols = 4;
    float row = std::floor(v * rows);
    float x = u * cols + (int(row) % 2) * 0.5f;
    float fx = x - std::floor(x), fy = v * rows - row;
    bool mortar = fx < 0.04f || fy < 0.08f;
    if (mortar) return {0.85f, 0.85f, 0.82f, 0};
    float n = hash(int(std::floor(x)), int(row), 91);
    float l = 0.8f + 0.2f * n + 0.08f * fbm(u, v, 16, 2, 93);
    return {0.75f * l, 0.35f * l, 0.25f * l, 0};
  }
  if (name == "checker") {
    bool dark = (int(u * 8) + int(v * 8)) % 2 != 0;
    return grey(dark ? 0.25f : 1.0f);
  }
  if (name == "wood") {
    float n = fbm(u, v, 2, 3, 101);
    float rings = 0.5f + 0.5f * std::sin((u * 24 + n * 4) * 6.2831853f);
    float l = 0.75f + 0.2f * rings;
    return {l, l * 0.85f, l * 0.7f};
  }
  if (name == "metal") {
    float brushed = fbm(u * 0.05f, v, 1, 1, 111) * 0.3f + hash(0, int(v * 256), 113) * 0.1f;
    return grey(0.8f + brushed * 0.5f);
  }
  if (name == "glass") {
    float streak = 0.9f + 0.1f * std::sin((u + v) * 18.0f);
    return {0.8f * streak, 0.9f * streak, 1.0f * streak};
  }
  if (name == "bus") {
    // One face of a bus: a window band with pillars, a bright stripe below
    // it, a dark bumper line at the bottom.
    float y = 1 - v;  // rows run from the top
    if (y > 0.12f && y < 0.42f) {
      float pillar = std::fmod(u * 6, 1.0f);
      if (pillar > 0.06f && pillar < 0.94f && u > 0.03f && u < 0.97f) {
        float sheen = 0.5f + 0.5f * (y - 0.12f) / 0.3f;
        return {0.16f + 0.1f * sheen, 0.22f + 0.12f * sheen, 0.3f + 0.15f * sheen, 0};
      }
    }
    if (y > 0.47f && y < 0.52f) return {0.95f, 0.95f, 0.95f, 0};
    if (y > 0.9f) return {0.15f, 0.15f, 0.16f, 0};
    float n = fbm(u, v, 8, 2, 121);
    return grey(0.92f + 0.08f * n);
  }
  if (name == "burnt") {
    float n = fbm(u, v, 4, 5, 131);
    float ember = std::clamp((n - 0.72f) * 6.0f, 0.0f, 1.0f);
    float l = 0.6f + 0.6f * n;
    return {l + ember * 0.8f, l + ember * 0.25f, l, 1 - ember};
  }
  if (name == "sky-day") {
    float y = 1 - v;
    return {0.8f + 0.2f * y, 0.9f + 0.1f * y, 1.0f};
  }
  if (name == "particle-soft") {
    // A round puff, densest in the middle and fading to nothing at its rim.
    float dx = u * 2 - 1, dy = v * 2 - 1;
    float f = std::clamp(1 - (dx * dx + dy * dy), 0.0f, 1.0f);
    return {1, 1, 1, f * f};
  }
  if (name == "particle-streak") {
    // A line down the middle, as wide as the sprite so no pixel of it is
    // filled for nothing, thinning out at both ends: a falling drop.
    float across = std::clamp(1 - std::fabs(u * 2 - 1), 0.0f, 1.0f);
    float along = std::sqrt(std::max(std::sin(v * 3.14159265f), 0.0f));
    return {1, 1, 1, across * across * along};
  }
  if (name == "particle-confetti") {
    // A paper square with a soft pixel of edge, lighter towards one corner.
    float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    float shade = 0.85f + 0.15f * (u + v) * 0.5f;
    return {shade, shade, shade, std::clamp((edge - 0.06f) * 20.0f, 0.0f, 1.0f)};
  }
  if (name == "sky-night") {
    float star = hash(int(u * 256), int(v * 256), 141) > 0.996f ? 1.0f : 0.0f;
    return {0.6f + 0.4f * star, 0.6f + 0.4f * star, 0.8f + 0.2f * star};
  }
  return grey(1);
}

std::uint8_t byte(float x) {
  // Clamping keeps the cast in range, and the added half rounds: 0.5 becomes 128.
  return std::uint8_t(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

const std::vector<std::string_view>& particleSprites() {
  // Each name needs its branch in paint, or the sprite turns into an opaque white square.
  static const std::vector<std::string_view> sprites = {"particle-soft", "particle-streak",
                                                        "particle-confetti"};
  return sprites;
}

std::vector<std::uint8_t> paintTexture(std::string_view name, int size) {
  std::vector<std::uint8_t> out(std::size_t(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Sampling at pixel centres keeps u and v off 0 and 1: at size 256 they run from about 0.002
      // to 0.998.
      Rgba c = paint(name, (x + 0.5f) / size, (y + 0.5f) / size);
      std::uint8_t* p = &out[(std::size_t(y) * size + x) * 4];
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = byte(c.a);
    }
  return out;
}

}  // namespace platform
