/*
 * Fills an area, or both sides of a road, with turned and scaled copies of a prototype as its
 * object wakes. awake() draws candidate places from one seeded dice; each must pass fits(), which
 * checks ground height, roads and neighbours, before place() makes the copy and enters it in the
 * SpacingGrid for later candidates to be checked against. With a road set the candidates are
 * stations along it, otherwise random points in the area.
 */
#include "packages/land/scatter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/components/box_collider.h"
#include "engine/components/mesh_renderer.h"
#include "engine/log.h"
#include "engine/world.h"
#include "packages/land/seeded_random.h"
#include "packages/land/terrain.h"

namespace land {

namespace {

// Tries per copy before a crowded area is given up on.
constexpr int kTriesPerCopy = 30;

// Remembers where copies stand, in cells of the spacing, so a new one is
// checked against its neighbours only.
class SpacingGrid {
 public:
  explicit SpacingGrid(float spacing) : spacing_(spacing) {}
  bool free(float x, float z) const {
    // A spacing of zero, below zero or NaN turns the check off, which also keeps cellOf() from
    // dividing by zero.
    if (!(spacing_ > 0)) return true;
    auto [cx, cz] = cellOf(x, z);
    // Cells are as wide as the spacing, so anything nearer than that is at most one cell away.
    // With a spacing of 4, x = 7.9 is in cell 1, and cells 0 to 2 cover 0 to 12.
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        auto it = cells_.find(key(cx + dx, cz + dz));
        if (it == cells_.end()) continue;
        for (const engine::Vec2& p : it->second)
          if (std::hypot(p.x - x, p.y - z) < spacing_) return false;
      }
    return true;
  }
  void add(float x, float z) {
    if (!(spacing_ > 0)) return;
    auto [cx, cz] = cellOf(x, z);
    cells_[key(cx, cz)].push_back({x, z});
  }

 private:
  std::pair<int, int> cellOf(float x, float z) const { return {cell(x), cell(z)}; }
  // Far cells share the edge cell: a tiny spacing over a wide area gives cell
  // numbers no int holds, and the distance test still decides.
  int cell(float v) const {
    float c = std::floor(v / spacing_);
    if (!(c >= -kFarCell)) c = -kFarCell;  // NaN too
    return int(std::min(c, kFarCell));
  }
  // Leaves room in a 32-bit int for the one added or taken away when free() looks at the
  // neighbouring cells.
  static constexpr float kFarCell = 1e9f;
  static std::int64_t key(int x, int z) {
    // x fills the upper half and z the lower. Without the unsigned step a negative z would be
    // widened with ones and flip the bits of x.
    return (std::int64_t(x) << 32) ^ std::int64_t(std::uint32_t(z));
  }
  float spacing_;
  std::unordered_map<std::int64_t, std::vector<engine::Vec2>> cells_;
};

// A copy's drawn size and the places of its parts, grown by s.
void scaleTree(engine::GameObject& o, float s, bool root) {
  // The root's position is its place in the world and stays; a part's is its distance from its
  // parent and has to grow with it.
  if (!root) o.setLocalPosition(o.localPosition() * s);
  for (const auto& c : o.components()) {
    if (auto* r = dynamic_cast<engine::MeshRenderer*>(c.get())) r->scale = r->scale * s;
    if (auto* b = dynamic_cast<engine::BoxCollider*>(c.get())) {
      b->size = b->size * s;
      b->center = b->center * s;
    }
  }
  for (int i = 0; i < o.childCount(); ++i) scaleTree(o.child(i), s, false);
}

}  // namespace

const engine::ClassInfo& Scatter::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<Scatter, engine::Behaviour>("Scatter")
                                            .field("prototype", &Scatter::prototype)
                                            .field("count", &Scatter::count)
                                            .field("area", &Scatter::area)
                                            .field("seed", &Scatter::seed)
                                            .field("scale", &Scatter::scale)
                                            .field("clearance", &Scatter::clearance)
                                            .field("above", &Scatter::above)
                                            .field("spacing", &Scatter::spacing)
                                            .field("road", &Scatter::road)
                                            .field("from", &Scatter::from)
                                            .field("to", &Scatter::to)
                                            .field("every", &Scatter::every)
                                            .field("offset", &Scatter::offset)
                                            .field("alongRoad", &Scatter::alongRoad)
                                            .build();
  return info;
}

void Scatter::awake() {
  engine::GameObject& self = object();
  engine::World& world = self.world();
  engine::Log& log = engine::Log::get();
  const engine::GameObject* proto = prototype.tryGet();
  if (!proto) {
    log.warning("Scatter on " + self.name() + ": has no prototype to copy");
    return;
  }
  int wanted = count;
  if (wanted > kMaxCopies) {
    log.warning("Scatter on " + self.name() + ": " + std::to_string(count) +
                " copies is more than a scatter may make; making " + std::to_string(kMaxCopies));
    wanted = kMaxCopies;
  }

  const Terrain* ground = readyTerrain(world);
  std::vector<const roads::Road*> roadList;
  // Gathered once, before any copy is made; a road that is not ready keeps no copies off.
  for (engine::Component* c : world.componentsOf(roads::Road::staticClass()))
    if (static_cast<const roads::Road*>(c)->ready())
      roadList.push_back(static_cast<const roads::Road*>(c));
  const roads::Road* along = road.tryGet();

  // The results hang on the order of draws: another draw, or one moved, changes each copy after it
  // for the same seed.
  SeededRandom dice{std::uint64_t(std::uint32_t(seed))};
  SpacingGrid taken(spacing);
  // Writes the height for place() into y even when it refuses the spot. Without ground the
  // scatter's own height is used and `above` is not asked.
  auto fits = [&](float x, float z, float& y) {
    y = ground ? ground->heightAt(x, z) : self.position().y;
    if (ground && y < above) return false;
    for (const roads::Road* r : roadList) {
      // A line of props along a road keeps its own offset from that road.
      if (r == along) continue;
      if (r->nearest(x, z, r->edge() + clearance)) return false;
    }
    return taken.free(x, z);
  };
  auto place = [&](float x, float y, float z) {
    engine::GameObject& copy = world.instantiate(*proto, &self);
    copy.setPosition({x, y, z});
    // Drawn even when the road's direction replaces it below, so alongRoad does not shift the
    // draws that follow.
    engine::Quat turn = engine::Quat::fromEulerDegrees({0, dice.between(0, 360), 0});
    if (alongRoad && along)
      if (auto n = along->nearest(x, z))
        // Lined up with the road, its left side towards it on either side.
        turn = engine::Quat::lookAlong(along->directionAt(n->along)) *
               engine::Quat::fromEulerDegrees({0, n->offset < 0 ? 180.0f : 0.0f, 0});
    // The prototype's own rotation is applied first and the turn after it, so a model tipped
    // upright by its rotation stays upright as it is turned.
    copy.setRotation(turn * proto->rotation());
    float s = dice.between(std::min(scale.x, scale.y), std::max(scale.x, scale.y));
    if (s != 1) scaleTree(copy, s, true);
    // Comes after place, turn and size are set, so a copy that was off is first shown finished.
    copy.setActive(true);
    taken.add(x, z);
    ++placed_;
  };

  if (along) {
    if (!along->ready()) {
      log.warning("Scatter on " + self.name() + ": its road is refused");
      return;
    }
    float length = along->length();
    // A `to` of zero or less means the road's end, and from and to may come in either order.
    float a0 = std::clamp(from, 0.0f, length), a1 = to > 0 ? std::clamp(to, 0.0f, length) : length;
    if (a0 > a1) std::swap(a0, a1);
    // Counted in floats and capped before the cast: a tiny `every` would
    // make more stations than an int holds.
    float many = every > 0 ? (a1 - a0) / every + 1 : float(std::max(1, (wanted + 1) / 2));
    int stations = many < float(kMaxCopies / 2) ? int(many) : kMaxCopies / 2;
    // Stretched so that the first and last stations fall on both ends: 100 m with `every` at 30
    // gives 4 stations, 33.3 m apart instead of 30.
    float step = stations > 1 ? (a1 - a0) / float(stations - 1) : 0;
    for (int i = 0; i < stations && placed_ < wanted; ++i) {
      float a = a0 + step * float(i);
      for (int side = -1; side <= 1 && placed_ < wanted; side += 2) {
        // Drawn afresh for each side, so the two rows do not mirror each other unless both offsets
        // are equal.
        float off = dice.between(std::min(offset.x, offset.y), std::max(offset.x, offset.y));
        engine::Vec3 p = along->pointAt(a) + along->rightAt(a) * (off * float(side));
        float y = 0;
        if (fits(p.x, p.z, y)) place(p.x, y, p.z);
      }
    }
    // A refused station is not tried again elsewhere, so a road may get fewer copies than wanted,
    // without the warning below.
    return;
  }

  // The colour's four numbers serve as two opposite corners, r and g the x and z of one, b and a
  // of the other, in either order.
  float x0 = std::min(area.r, area.b), x1 = std::max(area.r, area.b);
  float z0 = std::min(area.g, area.a), z1 = std::max(area.g, area.a);
  // Refused places count as tries too, so a full area ends the loop: 10 wanted copies get at most
  // 300 draws.
  for (long tries = 0; placed_ < wanted && tries < long(wanted) * kTriesPerCopy; ++tries) {
    float x = dice.between(x0, x1), z = dice.between(z0, z1), y = 0;
    if (fits(x, z, y)) place(x, y, z);
  }
  if (placed_ < wanted)
    log.warning("Scatter on " + self.name() + ": found room for " + std::to_string(placed_) +
                " of " + std::to_string(wanted) + " copies");
}

}  // namespace land
