/*
 * Builds two world objects from plain formulas: a square of hilly land and a closed loop of road
 * laid on it. One height function fills a grid, and the rest is derived from that grid: the land's
 * drawn tiles, the heights handed to its mesh, and the road's centreline, which asks for the
 * ground under each point. The geometry is made around the origin and both objects are then placed
 * at the same centre, so moving one without the other takes the road off the ground.
 */
#include "generated_ground.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/geometry/generated_mesh.h"

namespace {

using engine::Geometry;
using engine::GeometryVertex;
using engine::HeightGrid;
using engine::Vec3;

// 201 samples bound 200 cells, so the land is 200 * 5 = 1000 m wide.
constexpr int kSamples = 201;
constexpr float kCell = 5;
constexpr int kTileCells = 13;

// Level near the middle, where the level's own things stand; hills further out.
float hillHeight(float x, float z) {
  // Zero within 150 m of the middle and one from 350 m; at 250 m, (250 - 150) / 200 gives the
  // hills half their height.
  float far = std::clamp((std::sqrt(x * x + z * z) - 150) / 200, 0.0f, 1.0f);
  return -0.3f + far * (4 + 4 * std::sin(x * 0.011f) * std::cos(z * 0.013f) +
                        1.5f * std::sin(x * 0.037f + z * 0.021f));
}

std::shared_ptr<HeightGrid> landHeights() {
  auto g = std::make_shared<HeightGrid>();
  g->columns = g->rows = kSamples;
  g->cell = kCell;
  g->origin = {-500, 0, -500};
  for (int r = 0; r < kSamples; ++r)
    for (int c = 0; c < kSamples; ++c)
      g->heights.push_back(
          hillHeight(g->origin.x + float(c) * kCell, g->origin.z + float(r) * kCell));
  return g;
}

std::shared_ptr<Geometry> landTile(const HeightGrid& g, int c0, int r0) {
  auto t = std::make_shared<Geometry>();
  // Both border samples are included, so neighbouring tiles repeat the same edge vertices and meet
  // without a gap. The last tile is cut short: from column 195 it ends at 200, five cells on.
  int c1 = std::min(c0 + kTileCells, g.columns - 1), r1 = std::min(r0 + kTileCells, g.rows - 1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      auto h = [&](int cc, int rr) {
        return g.sample(std::clamp(cc, 0, g.columns - 1), std::clamp(rr, 0, g.rows - 1));
      };
      // The slope comes from neighbours in the whole grid, not the tile, so shading agrees across
      // tile borders.
      Vec3 n{h(c - 1, r) - h(c + 1, r), 2 * g.cell, h(c, r - 1) - h(c, r + 1)};
      n = n * (1 / n.length());
      float x = g.origin.x + float(c) * g.cell, z = g.origin.z + float(r) * g.cell;
      t->vertices.push_back({{x, g.origin.y + g.sample(c, r), z}, n, {x, z}});
    }
  auto w = std::uint32_t(c1 - c0 + 1);
  for (std::uint32_t r = 0; r + 1 < std::uint32_t(r1 - r0 + 1); ++r)
    for (std::uint32_t c = 0; c + 1 < w; ++c) {
      std::uint32_t k = r * w + c;
      for (std::uint32_t i : {k, k + w + 1, k + 1, k, k + w, k + w + 1}) t->indices.push_back(i);
    }
  t->computeBounds();
  return t;
}

// One 2 m piece of road: the surface and both kerbs, each face with its own corners.
void roadPiece(Geometry& all, Geometry& part, Vec3 a, Vec3 b, Vec3 sideA, Vec3 sideB, float along) {
  struct Across {
    float x, y;
  };
  static constexpr Across kProfile[] = {{-4.3f, -0.2f}, {-4.3f, 0.15f}, {-4.0f, 0.15f},
                                        {-4.0f, 0.0f},  {4.0f, 0.0f},   {4.0f, 0.15f},
                                        {4.3f, 0.15f},  {4.3f, -0.2f}};
  for (int i = 0; i + 1 < 8; ++i) {
    const Across& p = kProfile[i];
    const Across& q = kProfile[i + 1];
    Vec3 corners[4] = {a + sideA * p.x + Vec3{0, p.y, 0}, a + sideA * q.x + Vec3{0, q.y, 0},
                       b + sideB * p.x + Vec3{0, p.y, 0}, b + sideB * q.x + Vec3{0, q.y, 0}};
    Vec3 e1 = corners[2] - corners[0], e2 = corners[1] - corners[0];
    // With the corners in this order the cross product points up from the road surface and
    // outwards from the kerbs; the triangles below wind the same way.
    Vec3 n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    n = n * (1 / std::max(n.length(), 1e-6f));
    // Each face is stored twice, and k is taken anew because indices count from the start of their
    // own geometry.
    for (Geometry* g : {&all, &part}) {
      auto k = std::uint32_t(g->vertices.size());
      for (int c = 0; c < 4; ++c)
        g->vertices.push_back({corners[c], n, {c & 1 ? q.x : p.x, along + (c >= 2 ? 2.0f : 0.0f)}});
      for (std::uint32_t j : {k, k + 2, k + 1, k + 1, k + 2, k + 3}) g->indices.push_back(j);
    }
  }
}

}  // namespace

GeneratedGround addGeneratedGround(engine::World& world, Vec3 centre) {
  GeneratedGround out;
  auto& grass = world.createMaterial("GeneratedGrass");
  grass.color = {0.4f, 0.55f, 0.3f, 1};
  grass.texture = "grass";
  auto& asphalt = world.createMaterial("GeneratedAsphalt");
  asphalt.color = {0.35f, 0.35f, 0.37f, 1};
  asphalt.texture = "asphalt";

  engine::GameObject& land = world.createObject("GeneratedLand");
  land.setTag("Terrain");
  land.setPosition(centre);
  auto& renderer = land.addComponent<engine::MeshRenderer>();
  renderer.mesh = "generated";
  renderer.material = engine::refTo(grass);
  auto& ground = land.addComponent<engine::GeneratedMesh>();
  auto heights = landHeights();
  for (int r = 0; r + 1 < kSamples; r += kTileCells)
    for (int c = 0; c + 1 < kSamples; c += kTileCells)
      ground.parts.push_back({landTile(*heights, c, r), {}, true});
  ground.heights = heights;
  ground.version = 1;
  world.awaken(land);
  out.land = &land;

  // A loop of 3 km round the middle, wavering in and out.
  engine::GameObject& road = world.createObject("GeneratedRoad");
  road.setPosition(centre);
  auto& lane = road.addComponent<engine::GeneratedMesh>();
  auto collider = std::make_shared<Geometry>();
  constexpr int kPieces = 1500;
  // The radius stays between 415 and 465 m, inside the land's edge. Five whole waves per turn make
  // at(kPieces) meet at(0), and indices just outside the range, which side() uses, still work.
  auto at = [&](int i) {
    float a = 2 * 3.14159265f * float(i) / kPieces;
    float radius = 440 + 25 * std::sin(a * 5);
    float x = radius * std::cos(a), z = radius * std::sin(a);
    return Vec3{x, heights->heightAt(x, z) + 0.05f, z};
  };
  auto side = [&](int i) {
    Vec3 d = at(i + 1) - at(i - 1);
    Vec3 s{d.z, 0, -d.x};
    return s * (1 / s.length());
  };
  std::shared_ptr<Geometry> part;
  for (int i = 0; i < kPieces; ++i) {
    // A new drawn part starts every 32 pieces, giving 47 parts, the last with 28 pieces. Its
    // bounds can wait until it is full because the list shares the pointer.
    if (i % 32 == 0) {
      if (part) part->computeBounds();
      part = std::make_shared<Geometry>();
      lane.parts.push_back({part, engine::refTo(asphalt), true});
    }
    roadPiece(*collider, *part, at(i), at(i + 1), side(i), side(i + 1), float(i) * 2);
  }
  part->computeBounds();
  collider->computeBounds();
  lane.collider = collider;
  lane.version = 1;
  world.awaken(road);
  out.road = &road;
  return out;
}
