#pragma once

#include <initializer_list>
#include <vector>

#include "../engine/test_engine.h"
#include "engine/geometry/generated_mesh.h"
#include "packages/land/terrain.h"
#include "packages/roads/road.h"
#include "packages/roads/road_math.h"

namespace roadtest {

// A road built in code: its object, its fields, then brought live so it builds.
inline roads::Road& makeRoad(enginetest::TestEngine& e, const char* name,
                             std::initializer_list<engine::Vec3> points, float width = 8,
                             float verge = 2, std::vector<engine::Vec2> bridges = {}) {
  engine::GameObject& o = e.spawn(name, nullptr, false);
  auto& road = o.addComponent<roads::Road>();
  for (engine::Vec3 p : points) road.points.push_back(p);
  road.width = width;
  road.verge = verge;
  for (engine::Vec2 b : bridges) road.bridges.push_back(b);
  e.rt.world().awaken(o);
  return road;
}

// Flat land of 400 m x 400 m at 5 m cells at height 2, unless the test
// changes the fields before it is brought live.
inline engine::GameObject& landObject(enginetest::TestEngine& e, const char* name = "Island") {
  engine::GameObject& o = e.spawn(name, nullptr, false);
  auto& t = o.addComponent<land::Terrain>();
  t.size = {400, 400};
  t.cell = 5;
  t.height = 2;
  return o;
}

// The face a triangle shows, by its winding (not normalised).
inline engine::Vec3 faceOf(const engine::Geometry& g, std::size_t triangle) {
  const auto& v = g.vertices;
  const auto& i = g.indices;
  engine::Vec3 a = v[i[3 * triangle]].position, b = v[i[3 * triangle + 1]].position,
               c = v[i[3 * triangle + 2]].position;
  return roads::cross(b - a, c - a);
}

inline const engine::GeneratedMesh& meshOf(const engine::Component& c) {
  return c.object().component<engine::GeneratedMesh>();
}

}  // namespace roadtest
