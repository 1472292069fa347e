#include "packages/roads/road_mesh.h"

#include <algorithm>
#include <cmath>

#include "packages/roads/road_math.h"

namespace roads {

namespace {

using engine::Geometry;
using engine::GeometryVertex;
using engine::Vec2;
using engine::Vec3;

enum class UvKind { Asphalt, Metric };

// One flat band of the cross-section, from a to b (x: metres right of the
// centre line, y: metres up), ordered so that it faces outward on its left
// as one walks along the road.
struct Panel {
  Vec2 a, b;
  UvKind uv = UvKind::Metric;
};

// Lays a road's cross-section panels along its samples, with the inside of
// tight bends pulled in.
class Builder {
 public:
  Builder(const CentreLine& line, const RoadProfile& profile) : line_(line), profile_(profile) {
    const auto& s = line.samples();
    std::size_t n = s.size();
    tangent_.resize(n);
    limitLeft_.assign(n, 1e30f);
    limitRight_.assign(n, 1e30f);
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t a = i > 0 ? i - 1 : i, b = std::min(i + 1, n - 1);
      tangent_[i] = normalized(s[b].position - s[a].position);
    }
    // The inside of a bend folds where its turn radius is shorter than the
    // road's reach; the edge there is pulled in to a little inside the
    // radius, looking a few samples around so the pull is gradual.
    float reach = profile.edge() + profile.skirtOut;
    for (std::size_t i = 1; i + 1 < n; ++i) {
      float k = line.curvature(i);
      if (k <= 0) continue;
      float radius = 1.0f / k;
      Vec3 d0 = s[i].position - s[i - 1].position, d1 = s[i + 1].position - s[i].position;
      bool rightTurn = d0.x * d1.z - d0.z * d1.x < 0;
      float limit = 0.8f * radius;
      if (limit >= reach) continue;
      if (clampedAt < 0) clampedAt = s[i].along;
      for (std::size_t j = i > 3 ? i - 3 : 0; j < std::min(n, i + 4); ++j) {
        float& l = rightTurn ? limitRight_[j] : limitLeft_[j];
        l = std::min(l, limit);
      }
    }
  }

  float clampedAt = -1;

  Vec3 at(std::size_t i, Vec2 c) const {
    const CentreLine::Sample& s = line_.samples()[i];
    float o = c.x > 0 ? std::min(c.x, limitRight_[i]) : std::max(c.x, -limitLeft_[i]);
    return s.position + s.right * o + Vec3{0, c.y, 0};
  }

  // The panel over samples i0..i1 (inclusive) into g.
  void panel(Geometry& g, const Panel& p, std::size_t i0, std::size_t i1) const {
    const auto& s = line_.samples();
    auto base = std::uint32_t(g.vertices.size());
    float across = std::hypot(p.b.x - p.a.x, p.b.y - p.a.y);
    for (std::size_t i = i0; i <= i1; ++i) {
      Vec3 pa = at(i, p.a), pb = at(i, p.b);
      Vec3 n = normalized(cross(tangent_[i], pb - pa));
      float v = s[i].along;
      Vec2 ua = p.uv == UvKind::Asphalt ? Vec2{0, v / 8} : Vec2{0, v};
      Vec2 ub = p.uv == UvKind::Asphalt ? Vec2{1, v / 8} : Vec2{across, v};
      g.vertices.push_back({pa, n, ua});
      g.vertices.push_back({pb, n, ub});
    }
    for (std::uint32_t k = 0; k < std::uint32_t(i1 - i0); ++k) {
      std::uint32_t a0 = base + 2 * k, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
      g.indices.insert(g.indices.end(), {a0, a1, b0, b0, a1, b1});
    }
  }

  // Runs of segments inside (bridge) or outside a bridge within i0..i1, as
  // sample ranges.
  template <class Fn>
  void runs(std::size_t i0, std::size_t i1, bool bridge, Fn fn) const {
    const auto& s = line_.samples();
    std::size_t start = i1;
    for (std::size_t i = i0; i < i1; ++i) {
      bool in = profile_.onBridge(0.5f * (s[i].along + s[i + 1].along)) == bridge;
      if (in && start == i1) start = i;
      if (!in && start != i1) {
        fn(start, i);
        start = i1;
      }
    }
    if (start != i1) fn(start, i1);
  }

  // A square pier under the deck at a distance along.
  void pier(Geometry& g, float along) const {
    Vec3 c = line_.pointAt(along), r = line_.rightAt(along);
    Vec3 f{-r.z, 0, r.x};
    float h = profile_.pierSize * 0.5f;
    float top = c.y - profile_.deckDepth, bottom = c.y - profile_.pierDepth;
    Vec3 corners[4] = {c + r * h + f * h, c + f * h - r * h, c - r * h - f * h, c + r * h - f * h};
    for (int k = 0; k < 4; ++k) {
      Vec3 a = corners[k], b = corners[(k + 1) % 4];
      Vec3 n = normalized(cross(Vec3{0, 1, 0}, b - a));
      auto base = std::uint32_t(g.vertices.size());
      float w = distance(a, b), tall = top - bottom;
      g.vertices.push_back({{a.x, top, a.z}, n, {0, 0}});
      g.vertices.push_back({{b.x, top, b.z}, n, {w, 0}});
      g.vertices.push_back({{a.x, bottom, a.z}, n, {0, tall}});
      g.vertices.push_back({{b.x, bottom, b.z}, n, {w, tall}});
      std::uint32_t t[6] = {base, base + 2, base + 1, base + 1, base + 2, base + 3};
      // Wound so the face looks out along n.
      Vec3 e = cross(g.vertices[base + 2].position - g.vertices[base].position,
                     g.vertices[base + 1].position - g.vertices[base].position);
      if (dot(e, n) < 0) std::swap(t[1], t[2]), std::swap(t[4], t[5]);
      g.indices.insert(g.indices.end(), t, t + 6);
    }
  }

 private:
  const CentreLine& line_;
  const RoadProfile& profile_;
  std::vector<Vec3> tangent_;
  std::vector<float> limitLeft_, limitRight_;
};

std::shared_ptr<Geometry> finished(Geometry g) {
  g.computeBounds();
  return std::make_shared<Geometry>(std::move(g));
}

}  // namespace

bool RoadProfile::onBridge(float along) const {
  for (const Vec2& b : bridges)
    if (along >= std::min(b.x, b.y) && along <= std::max(b.x, b.y)) return true;
  return false;
}

RoadMeshes buildRoadMeshes(const CentreLine& line, const RoadProfile& p) {
  RoadMeshes out;
  if (line.empty()) return out;
  Builder b(line, p);
  out.clampedAt = b.clampedAt;
  float hw = p.halfWidth, e = p.edge(), t = p.railThickness;
  const Panel asphalt{{-hw, 0}, {hw, 0}, UvKind::Asphalt};
  const Panel verges[2] = {{{-e, 0}, {-hw, 0}}, {{hw, 0}, {e, 0}}};
  const Panel skirts[2] = {{{-e - p.skirtOut, -p.skirtDrop}, {-e, 0}},
                           {{e, 0}, {e + p.skirtOut, -p.skirtDrop}}};
  // Walls stand on the verges' outer edges; their inner faces and tops are
  // solid too, so the bus cannot drive off the deck.
  const float rail = p.railHeight, deck = -p.deckDepth;
  const Panel wallsSolid[4] = {{{-e + t, rail}, {-e + t, 0}},
                               {{-e, rail}, {-e + t, rail}},
                               {{e - t, 0}, {e - t, rail}},
                               {{e - t, rail}, {e, rail}}};
  const Panel wallsOuter[3] = {
      {{-e, deck}, {-e, rail}}, {{e, rail}, {e, deck}}, {{e, deck}, {-e, deck}}};

  Geometry collider;
  const auto& s = line.samples();
  std::size_t perPart =
      std::max<std::size_t>(8, std::size_t(p.partLength / std::max(s[1].along, 0.1f)));
  for (std::size_t i0 = 0; i0 + 1 < s.size(); i0 += perPart) {
    std::size_t i1 = std::min(i0 + perPart, s.size() - 1);
    Geometry road, verge, bridge;
    b.panel(road, asphalt, i0, i1);
    b.panel(collider, asphalt, i0, i1);
    for (const Panel& v : verges) {
      b.panel(verge, v, i0, i1);
      b.panel(collider, v, i0, i1);
    }
    b.runs(i0, i1, false, [&](std::size_t a, std::size_t z) {
      for (const Panel& k : skirts) b.panel(verge, k, a, z);
    });
    b.runs(i0, i1, true, [&](std::size_t a, std::size_t z) {
      for (const Panel& w : wallsSolid) {
        b.panel(bridge, w, a, z);
        b.panel(collider, w, a, z);
      }
      for (const Panel& w : wallsOuter) b.panel(bridge, w, a, z);
    });
    out.asphalt.push_back(finished(std::move(road)));
    out.verges.push_back(finished(std::move(verge)));
    if (!bridge.empty()) out.decks.push_back(finished(std::move(bridge)));
  }
  // Piers stand at even steps inside each bridge, none at its ends (the
  // land carries those).
  for (const Vec2& span : p.bridges) {
    float from = std::max(0.0f, std::min(span.x, span.y));
    float to = std::min(line.length(), std::max(span.x, span.y));
    int count = int((to - from) / p.pierEvery);
    if (count < 1 || out.decks.empty()) continue;
    float step = (to - from) / float(count + 1);
    Geometry piers;
    for (int k = 1; k <= count; ++k) b.pier(piers, from + step * float(k));
    out.decks.push_back(finished(std::move(piers)));
  }
  out.collider = finished(std::move(collider));
  return out;
}

}  // namespace roads
