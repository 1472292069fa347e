#include "platform/gl/mesh_builder.h"

#include <cmath>
#include <numbers>

#include "engine/components/mesh_renderer.h"

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct V3 {
  float x, y, z;
};

V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V3 normalized(V3 a) {
  float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return l > 0 ? V3{a.x / l, a.y / l, a.z / l} : V3{0, 1, 0};
}

std::uint16_t add(MeshData& m, V3 p, V3 n, float u, float v) {
  m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
  return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

// A flat grid from corner o along edges a and b, facing a x b; subdivided so
// that lighting and fog worked out at the corners still look smooth.
void grid(MeshData& m, V3 o, V3 a, V3 b, int nu, int nv) {
  V3 n = normalized(cross(a, b));
  auto base = static_cast<std::uint16_t>(m.vertices.size());
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i) {
      float s = float(i) / nu, t = float(j) / nv;
      add(m, {o.x + a.x * s + b.x * t, o.y + a.y * s + b.y * t, o.z + a.z * s + b.z * t}, n, s, t);
    }
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      auto k = static_cast<std::uint16_t>(base + j * (nu + 1) + i);
      auto up = static_cast<std::uint16_t>(k + nu + 1);
      m.indices.insert(m.indices.end(), {k, static_cast<std::uint16_t>(k + 1), up});
      m.indices.insert(m.indices.end(),
                       {static_cast<std::uint16_t>(k + 1), static_cast<std::uint16_t>(up + 1), up});
    }
}

void box(MeshData& m, int steps) {
  const float h = 0.5f;
  std::size_t first = m.vertices.size();
  grid(m, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0}, steps, steps);  // -x
  grid(m, {h, -h, h}, {0, 0, -1}, {0, 1, 0}, steps, steps);   // +x
  std::size_t sidesEnd = m.vertices.size();
  grid(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, steps, steps);  // -y
  grid(m, {-h, h, h}, {1, 0, 0}, {0, 0, -1}, steps, steps);   // +y
  std::size_t zFirst = m.vertices.size();
  grid(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, steps, steps);  // -z
  grid(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0}, steps, steps);   // +z
  // Seen from outside, x to the right of z (the scene's hand), each side's
  // texture runs to the left along those edges: turned round, a sign's
  // words read the right way from its front.
  for (std::size_t i = first; i < m.vertices.size(); ++i)
    if (i < sidesEnd || i >= zFirst) m.vertices[i].u = 1 - m.vertices[i].u;
}

// A surface of revolution about y: profile points (radius, height) with their
// normals in the (r, y) plane, from the bottom up.
struct Ring {
  float r, y, nr, ny;
};

void lathe(MeshData& m, const std::vector<Ring>& rings, int segments) {
  auto base = static_cast<std::uint16_t>(m.vertices.size());
  for (std::size_t j = 0; j < rings.size(); ++j)
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * kPi * float(i) / segments;
      float c = std::cos(a), s = std::sin(a);
      const Ring& g = rings[j];
      add(m, {g.r * c, g.y, g.r * s}, normalized({g.nr * c, g.ny, g.nr * s}), float(i) / segments,
          g.y + 0.5f);
    }
  for (std::size_t j = 0; j + 1 < rings.size(); ++j)
    for (int i = 0; i < segments; ++i) {
      auto k = static_cast<std::uint16_t>(base + j * (segments + 1) + i);
      auto up = static_cast<std::uint16_t>(k + segments + 1);
      m.indices.insert(m.indices.end(), {k, up, static_cast<std::uint16_t>(k + 1)});
      m.indices.insert(m.indices.end(),
                       {static_cast<std::uint16_t>(k + 1), up, static_cast<std::uint16_t>(up + 1)});
    }
}

void disc(MeshData& m, float y, float radius, bool up, int segments) {
  auto centre = add(m, {0, y, 0}, {0, up ? 1.0f : -1.0f, 0}, 0.5f, 0.5f);
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * float(i) / segments;
    add(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, up ? 1.0f : -1.0f, 0},
        0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
  }
  for (int i = 0; i < segments; ++i) {
    auto a = static_cast<std::uint16_t>(centre + 1 + i), b = static_cast<std::uint16_t>(a + 1);
    if (up)
      m.indices.insert(m.indices.end(), {centre, b, a});
    else
      m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

// Quarter circles of a sphere's profile, between latitudes lo and hi (radians).
void sphereRings(std::vector<Ring>& out, float radius, float yCentre, float yScale, float lo,
                 float hi, int steps) {
  for (int j = 0; j <= steps; ++j) {
    float lat = lo + (hi - lo) * float(j) / steps;
    float c = std::cos(lat), s = std::sin(lat);
    out.push_back({radius * c, yCentre + yScale * s, c / radius, s / yScale});
  }
}

}  // namespace

bool knownMesh(std::string_view name) {
  return engine::isMeshName(name) && name != engine::kGeneratedMesh;
}

MeshData buildMesh(std::string_view name, bool coarse) {
  MeshData m;
  // Seen from afar a round mesh needs far fewer corners to look round.
  const int segments = coarse ? 8 : 24;
  const int rings = coarse ? 5 : 16;
  if (name == "plane") {
    grid(m, {-0.5f, 0, 0.5f}, {1, 0, 0}, {0, 0, -1}, 16, 16);
  } else if (name == "road") {
    // A thin slab whose top lies above its object, so it never fights the
    // ground it is laid on; long runs, so fog and lights follow it smoothly.
    grid(m, {-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}, 4, 48);
    grid(m, {-0.5f, -0.5f, -0.5f}, {0, 0, 1}, {0, 1, 0}, 48, 1);
    grid(m, {0.5f, -0.5f, 0.5f}, {0, 0, -1}, {0, 1, 0}, 48, 1);
  } else if (name == "cylinder") {
    lathe(m, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, segments);
    disc(m, 0.5f, 0.5f, true, segments);
    disc(m, -0.5f, 0.5f, false, segments);
  } else if (name == "sphere") {
    std::vector<Ring> ringList;
    sphereRings(ringList, 0.5f, 0, 0.5f, -kPi / 2, kPi / 2, rings);
    lathe(m, ringList, segments);
  } else if (name == "capsule") {
    std::vector<Ring> ringList;
    sphereRings(ringList, 0.5f, -0.25f, 0.25f, -kPi / 2, 0, coarse ? 2 : 6);
    sphereRings(ringList, 0.5f, 0.25f, 0.25f, 0, kPi / 2, coarse ? 2 : 6);
    lathe(m, ringList, segments);
  } else if (name == "cone") {
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    lathe(m, {{0.5f, -0.5f, 1, 0.5f}, {0.0f, 0.5f, 1, 0.5f}}, segments);
    disc(m, -0.5f, 0.5f, false, segments);
  } else if (name == "ramp") {
    const float h = 0.5f;
    grid(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, 1, 1);  // bottom
    grid(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0}, 1, 1);   // back, full height
    grid(m, {-h, -h, -h}, {0, 1, 1}, {1, 0, 0}, 1, 1);  // slope (a box edge to the top back)
    std::uint16_t a, b, c;
    // Side triangles.
    a = add(m, {-h, -h, -h}, {-1, 0, 0}, 0, 0);
    b = add(m, {-h, -h, h}, {-1, 0, 0}, 1, 0);
    c = add(m, {-h, h, h}, {-1, 0, 0}, 1, 1);
    m.indices.insert(m.indices.end(), {a, b, c});
    a = add(m, {h, -h, -h}, {1, 0, 0}, 0, 0);
    b = add(m, {h, h, h}, {1, 0, 0}, 1, 1);
    c = add(m, {h, -h, h}, {1, 0, 0}, 1, 0);
    m.indices.insert(m.indices.end(), {a, b, c});
  } else {
    box(m, name == "box" ? 1 : 1);
  }
  return m;
}

}  // namespace platform
