#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

// One corner of a generated mesh: where it is in its object's frame, which
// way it faces, and where on its texture it lies.
struct GeometryVertex {
  Vec3 position;
  Vec3 normal{0, 1, 0};
  Vec2 uv;
};

// A mesh the game makes as it loads (a road, a stretch of land), in its
// object's frame, with triangles wound counter-clockwise seen from outside.
struct Geometry {
  std::vector<GeometryVertex> vertices;
  std::vector<std::uint32_t> indices;
  // The box around every vertex, for culling; set by computeBounds().
  Vec3 boundsMin, boundsMax;

  void computeBounds();
  bool empty() const { return indices.empty(); }
};

// Heights on a regular grid of columns x rows samples, cell metres apart,
// with sample (0, 0) at origin (in the object's frame): the land as a
// collider. heights[row * columns + column].
struct HeightGrid {
  int columns = 0;
  int rows = 0;
  float cell = 1;
  Vec3 origin;
  std::vector<float> heights;

  float sample(int column, int row) const { return heights[std::size_t(row) * columns + column]; }
  // The height under (x, z) on the grid's two triangles per cell, each cell
  // split from its (0, 0) corner to its (1, 1) corner; the nearest edge
  // sample outside the grid.
  float heightAt(float x, float z) const;
  bool valid() const {
    return columns >= 2 && rows >= 2 && cell > 0 && heights.size() == std::size_t(columns) * rows;
  }
};

}  // namespace engine
