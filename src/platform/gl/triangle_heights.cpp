/*
 * Indexes a mesh's walkable triangles by ground position and answers height queries from that
 * index. build lays a grid over the mesh's x and z extent and lists, for each bucket, the
 * triangles whose bounding rectangle touches it; below tests only the bucket holding the point.
 * The lists store positions in the geometry's index array, so the shared geometry must not change
 * between build and the queries.
 */
#include "platform/gl/triangle_heights.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kMostBuckets = 256;  // a side: 3 km of road in buckets of about 12 m

}  // namespace

void TriangleHeights::build(std::shared_ptr<const engine::Geometry> geometry) {
  geometry_ = std::move(geometry);
  start_.clear();
  triangles_.clear();
  columns_ = rows_ = 0;
  // Zero columns mark an empty index, which below checks before touching geometry_.
  if (!geometry_ || geometry_->vertices.empty()) return;
  const engine::Geometry& g = *geometry_;
  engine::Vec3 lo = g.vertices.front().position, hi = lo;
  for (const auto& v : g.vertices) {
    lo = {std::min(lo.x, v.position.x), 0, std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), 0, std::max(hi.z, v.position.z)};
  }
  // Buckets are at least 4 units wide and grow with the longer side: 3000 units give 3000 / 256,
  // about 11.7.
  cell_ = std::max({4.0f, (hi.x - lo.x) / kMostBuckets, (hi.z - lo.z) / kMostBuckets});
  x0_ = lo.x;
  z0_ = lo.z;
  // The extra column holds vertices lying exactly on the far edge, so a side can have 257 buckets.
  columns_ = int((hi.x - lo.x) / cell_) + 1;
  rows_ = int((hi.z - lo.z) / cell_) + 1;

  // Which buckets each lying triangle covers, counted, then filled in place.
  struct Span {
    int c0, c1, r0, r1;
  };
  std::vector<Span> spans;
  std::vector<std::uint32_t> firsts;
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    std::uint32_t a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
    // Triangles with an index out of range are dropped here, so below can read vertices unchecked.
    if (a >= g.vertices.size() || b >= g.vertices.size() || c >= g.vertices.size()) continue;
    engine::Vec3 p = g.vertices[a].position, q = g.vertices[b].position, r = g.vertices[c].position;
    engine::Vec3 e1 = q - p, e2 = r - p;
    // The vertical part of the normal: its size is twice the area seen from above. Taking it
    // without sign makes the winding irrelevant.
    float ny = e1.z * e2.x - e1.x * e2.z;
    float area = std::abs(ny);
    if (area < 1e-8f) continue;  // standing on its edge: a wall
    engine::Vec3 n{e1.y * e2.z - e1.z * e2.y, ny, e1.x * e2.y - e1.y * e2.x};
    // The ratio is the cosine of the tilt, so faces steeper than about 78 degrees are left out.
    if (area < 0.2f * n.length()) continue;  // nearly upright: a wall too
    auto col = [&](float x) { return std::clamp(int((x - x0_) / cell_), 0, columns_ - 1); };
    auto row = [&](float z) { return std::clamp(int((z - z0_) / cell_), 0, rows_ - 1); };
    // The rectangle may include buckets the triangle itself misses; the weight test in below sorts
    // those out.
    spans.push_back({col(std::min({p.x, q.x, r.x})), col(std::max({p.x, q.x, r.x})),
                     row(std::min({p.z, q.z, r.z})), row(std::max({p.z, q.z, r.z}))});
    firsts.push_back(std::uint32_t(i));
  }
  start_.assign(std::size_t(columns_) * rows_ + 1, 0);
  // Counts go one slot late, so that the running sum turns them into starts: counts 2, 0, 3 are
  // stored as 0, 2, 0, 3 and become 0, 2, 2, 5. Bucket 1 is then empty and bucket 2 holds entries
  // 2 to 4.
  for (const Span& s : spans)
    for (int r = s.r0; r <= s.r1; ++r)
      for (int c = s.c0; c <= s.c1; ++c) ++start_[std::size_t(r) * columns_ + c + 1];
  for (std::size_t b = 1; b < start_.size(); ++b) start_[b] += start_[b - 1];
  triangles_.resize(start_.back());
  // Write cursors, one per bucket, copied so that start_ keeps the boundaries.
  std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
  for (std::size_t t = 0; t < spans.size(); ++t) {
    const Span& s = spans[t];
    for (int r = s.r0; r <= s.r1; ++r)
      for (int c = s.c0; c <= s.c1; ++c)
        triangles_[fill[std::size_t(r) * columns_ + c]++] = firsts[t];
  }
}

bool TriangleHeights::below(float x, float z, float top, float& height) const {
  if (columns_ == 0) return false;
  // floor sends a point just outside the low edge to -1, where a cast would put it in bucket 0.
  int c = int(std::floor((x - x0_) / cell_)), r = int(std::floor((z - z0_) / cell_));
  if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return false;
  const engine::Geometry& g = *geometry_;
  std::size_t b = std::size_t(r) * columns_ + c;
  bool found = false;
  for (std::uint32_t k = start_[b]; k < start_[b + 1]; ++k) {
    std::uint32_t i = triangles_[k];
    engine::Vec3 p = g.vertices[g.indices[i]].position, q = g.vertices[g.indices[i + 1]].position,
                 s = g.vertices[g.indices[i + 2]].position;
    // Where (x, z) lies in the triangle seen from above, by its corners' weights.
    float d = (q.z - s.z) * (p.x - s.x) + (s.x - q.x) * (p.z - s.z);
    float u = ((q.z - s.z) * (x - s.x) + (s.x - q.x) * (z - s.z)) / d;
    float v = ((s.z - p.z) * (x - s.x) + (p.x - s.x) * (z - s.z)) / d;
    float w = 1 - u - v;
    // The small tolerance stops rounding from losing a point on an edge shared by two triangles.
    constexpr float kEdge = -1e-4f;
    if (u < kEdge || v < kEdge || w < kEdge) continue;
    float h = u * p.y + v * q.y + w * s.y;
    // With surfaces at 0 and 5, a top of 3 yields 0 and a top of 6 yields 5. Testing found first
    // means the caller's height is not read before it is set; it stays untouched when nothing
    // fits.
    if (h <= top && (!found || h > height)) {
      height = h;
      found = true;
    }
  }
  return found;
}

}  // namespace platform
