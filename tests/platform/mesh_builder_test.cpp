#include "platform/gl/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/components/mesh_renderer.h"

namespace {

struct V {
  double x, y, z;
};
V sub(V a, V b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V cross(V a, V b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(V a, V b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
V pos(const platform::MeshVertex& v) {
  return {v.px, v.py, v.pz};
}
V normal(const platform::MeshVertex& v) {
  return {v.nx, v.ny, v.nz};
}

class MeshShape : public ::testing::TestWithParam<std::string> {};

// Lighting and back-face culling both depend on these: unit normals that
// point away from the solid, and triangles wound the same way as their
// normals, so what faces the eye is never culled.
TEST_P(MeshShape, NormalsAreUnitAndFaceOutwardsAndTrianglesAgree) {
  platform::MeshData m = platform::buildMesh(GetParam());
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  V centre{0, 0, 0};
  for (const auto& v : m.vertices) {
    centre = {centre.x + v.px, centre.y + v.py, centre.z + v.pz};
    EXPECT_NEAR(std::sqrt(dot(normal(v), normal(v))), 1.0, 1e-4);
    // Shapes fit a unit cube about the origin, so an object's scale is also its size.
    EXPECT_LE(std::fabs(v.px), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(v.py), 0.5f + 1e-5f);
    EXPECT_LE(std::fabs(v.pz), 0.5f + 1e-5f);
  }
  double n = double(m.vertices.size());
  // The mean of the vertices serves as a point inside the solid to judge "outwards" from.
  centre = {centre.x / n, centre.y / n, centre.z / n};
  // A plane's mean point lies in the plane itself, so normal and offset are at right angles and
  // their product is 0, never above it.
  bool flat = GetParam() == "plane";
  for (const auto& v : m.vertices)
    if (!flat) {
      EXPECT_GT(dot(normal(v), sub(pos(v), centre)), 0.0) << GetParam();
    }
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    V face = cross(sub(pos(b), pos(a)), sub(pos(c), pos(a)));
    // The squared length is four times the squared area; near zero, the cross product has no
    // dependable direction.
    if (dot(face, face) < 1e-12) continue;  // a pole's sliver
    V avg = {a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
    EXPECT_GT(dot(face, avg), 0.0) << GetParam() << " triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, MeshShape,
                         ::testing::Values("box", "cylinder", "sphere", "capsule", "cone", "plane",
                                           "ramp", "road"));

// A texture laid once on each side of a box (a sign's words) reads from
// left to right and bottom to top to someone standing in front of that side,
// in the scene's hand, where x lies to the right of z.
TEST(MeshBuilder, EverySideOfABoxShowsItsTextureTheRightWayRound) {
  platform::MeshData box = platform::buildMesh("box");
  int sides = 0;
  for (const platform::MeshVertex& v : box.vertices) {
    if (std::abs(v.ny) > 0.5f) continue;
    ++sides;
    // Facing the side, looking along -n: the right hand points along (-n.z, 0, n.x).
    V right = {-v.nz, 0, v.nx};
    EXPECT_NEAR(v.u, dot(pos(v), right) + 0.5, 1e-5)
        << "normal " << v.nx << " " << v.nz << " at " << v.px << " " << v.pz;
    EXPECT_NEAR(v.v, v.py + 0.5, 1e-5);
  }
  EXPECT_GT(sides, 0);
}

TEST(MeshBuilder, BuildsEveryShapeTheEngineNamesButGenerated) {
  for (std::string_view name : engine::kMeshNames)
    EXPECT_EQ(platform::knownMesh(name), name != engine::kGeneratedMesh) << name;
}

TEST(MeshBuilder, AnUnknownNameStillGivesASolid) {
  EXPECT_FALSE(platform::knownMesh("bus-model"));
  // Only the index counts are compared, which is enough to show that something solid is drawn.
  EXPECT_EQ(platform::buildMesh("bus-model").indices.size(),
            platform::buildMesh("box").indices.size());
}

}  // namespace
