/*
 * Makes a road's curve from a few points and answers questions about it by distance along or by
 * place. The points become a dense polyline, which is walked to lay samples at even steps; each
 * sample then gets its flat right vector, and the segments between samples are sorted into
 * buckets. Lookups by distance search the samples by halves and blend the two around the spot,
 * while lookups by place measure flat distance to the segments. Both need at least two samples, so
 * a line that ends up with fewer is emptied.
 */
#include "packages/roads/centre_line.h"

#include <algorithm>
#include <cmath>

#include "packages/roads/road_math.h"

namespace roads {

namespace {

using engine::Vec3;

// Centripetal Catmull-Rom (Barry and Goldman's pyramid), which never loops
// or cusps between points the way the uniform kind can on uneven spacing.
struct Span {
  // The span runs from p[1] to p[2]; the outer two only bend it.
  Vec3 p[4];
  // The curve's parameter at each point, strictly rising.
  float t[4];

  // u runs from 0 at p[1] to 1 at p[2], and both ends are met exactly, so neighbouring spans join.
  // The first and third mixes reach beyond their own interval by design; clamping their weights
  // would change the curve.
  Vec3 at(float u) const {
    float t1 = t[1], t2 = t[2];
    float tt = t1 + (t2 - t1) * u;
    auto mix = [&](Vec3 a, Vec3 b, float ta, float tb) {
      return tb - ta > 1e-6f ? a * ((tb - tt) / (tb - ta)) + b * ((tt - ta) / (tb - ta)) : a;
    };
    Vec3 a1 = mix(p[0], p[1], t[0], t[1]);
    Vec3 a2 = mix(p[1], p[2], t[1], t[2]);
    Vec3 a3 = mix(p[2], p[3], t[2], t[3]);
    Vec3 b1 = mix(a1, a2, t[0], t[2]);
    Vec3 b2 = mix(a2, a3, t[1], t[3]);
    return mix(b1, b2, t[1], t[2]);
  }
};

// Points one above the other have no flat direction; +z stands in, so the result always has unit
// length.
Vec3 flatDirection(Vec3 from, Vec3 to) {
  Vec3 d{to.x - from.x, 0, to.z - from.z};
  float l = d.length();
  return l > 1e-6f ? d * (1.0f / l) : Vec3{0, 0, 1};
}

}  // namespace

CentreLine CentreLine::through(const std::vector<Vec3>& input, float spacing) {
  CentreLine line;
  std::vector<Vec3> pts;
  // Compares with the last point kept, so a run of near repeats leaves one. Only neighbours are
  // compared: a loop may end where it began.
  for (const Vec3& p : input)
    if (pts.empty() || distance(pts.back(), p) > 1e-3f) pts.push_back(p);
  if (pts.size() < 2 || !(spacing > 0)) return line;

  // A dense polyline of the curve first, then even steps along it.
  std::vector<Vec3> dense{pts.front()};
  std::size_t n = pts.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    Span s;
    s.p[1] = pts[i];
    s.p[2] = pts[i + 1];
    // The first and last spans lack an outer point, so the inner neighbour is mirrored through the
    // end: points at 0 and 10 give -10.
    s.p[0] = i > 0 ? pts[i - 1]
                   : Vec3{2 * pts[i].x - pts[i + 1].x, 2 * pts[i].y - pts[i + 1].y,
                          2 * pts[i].z - pts[i + 1].z};
    s.p[3] = i + 2 < n ? pts[i + 2]
                       : Vec3{2 * pts[i + 1].x - pts[i].x, 2 * pts[i + 1].y - pts[i].y,
                              2 * pts[i + 1].z - pts[i].z};
    s.t[0] = 0;
    // Parameter steps are the square roots of the distances, which is what makes the curve
    // centripetal: gaps of 4 and 9 m give steps of 2 and 3. The floor keeps the parameters rising.
    for (int k = 1; k < 4; ++k)
      s.t[k] = s.t[k - 1] + std::max(std::sqrt(distance(s.p[k - 1], s.p[k])), 1e-4f);
    float chord = distance(s.p[1], s.p[2]);
    // About four dense points per sample: a 30 m chord at 2 m spacing takes 60 steps.
    int steps = std::clamp(int(std::ceil(chord / (spacing * 0.25f))), 1, 4000);
    for (int k = 1; k <= steps; ++k) dense.push_back(s.at(float(k) / float(steps)));
    if (dense.size() > kMaxSamples * 8) break;
  }

  line.samples_.push_back({dense.front(), {}, 0});
  float walked = 0, next = spacing;
  for (std::size_t i = 1; i < dense.size() && line.samples_.size() < kMaxSamples; ++i) {
    float seg = distance(dense[i - 1], dense[i]);
    // A long segment may hold several samples. With 2 m spacing, 1.8 m walked and a 0.5 m segment,
    // u is 0.4, the sample lies at 2 m and the next is due at 4.
    while (seg > 0 && walked + seg >= next && line.samples_.size() < kMaxSamples) {
      float u = (next - walked) / seg;
      line.samples_.push_back({lerp(dense[i - 1], dense[i], u), {}, next});
      next += spacing;
    }
    walked += seg;
  }
  // The last sample lands on the last point unless it is already very close.
  if (line.samples_.size() < kMaxSamples) {
    // At 2 m spacing a line of 100.8 m gets an extra sample at its end, while one of 100.3 m has
    // its sample at 100 moved there. The last gap is therefore uneven, and lookups must go by
    // along rather than by index times spacing.
    if (walked - line.samples_.back().along > spacing * 0.25f)
      line.samples_.push_back({dense.back(), {}, walked});
    else
      line.samples_.back() = {dense.back(), {}, walked};
  }
  // A line shorter than a quarter of the spacing has its only sample moved and ends up here.
  if (line.samples_.size() < 2) {
    line.samples_.clear();
    return line;
  }
  for (std::size_t i = 0; i < line.samples_.size(); ++i) {
    // The direction is taken across both neighbours, which smooths the right vectors through a
    // bend; the ends have one neighbour and use themselves as the other.
    std::size_t a = i > 0 ? i - 1 : i, b = std::min(i + 1, line.samples_.size() - 1);
    Vec3 d = flatDirection(line.samples_[a].position, line.samples_[b].position);
    line.samples_[i].right = {d.z, 0, -d.x};
  }
  line.index();
  return line;
}

// Files each segment under every bucket its bounding box touches, so one from x 30 to 34 is in
// two. Must run again if the samples change.
void CentreLine::index() {
  float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
  for (const Sample& s : samples_) {
    minX = std::min(minX, s.position.x);
    maxX = std::max(maxX, s.position.x);
    minZ = std::min(minZ, s.position.z);
    maxZ = std::max(maxZ, s.position.z);
  }
  // Floor rather than a plain cast, which would put -5 and 5 in the same bucket.
  bucketX0_ = int(std::floor(minX / kBucket));
  bucketZ0_ = int(std::floor(minZ / kBucket));
  bucketsX_ = int(std::floor(maxX / kBucket)) - bucketX0_ + 1;
  bucketsZ_ = int(std::floor(maxZ / kBucket)) - bucketZ0_ + 1;
  buckets_.assign(std::size_t(bucketsX_) * bucketsZ_, {});
  for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
    Vec3 a = samples_[i].position, b = samples_[i + 1].position;
    int x0 = int(std::floor(std::min(a.x, b.x) / kBucket)) - bucketX0_;
    int x1 = int(std::floor(std::max(a.x, b.x) / kBucket)) - bucketX0_;
    int z0 = int(std::floor(std::min(a.z, b.z) / kBucket)) - bucketZ0_;
    int z1 = int(std::floor(std::max(a.z, b.z) / kBucket)) - bucketZ0_;
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        buckets_[std::size_t(z) * bucketsX_ + x].push_back(std::uint32_t(i));
  }
}

namespace {

// Index of the segment holding along; needs two samples or more. It stops one short of the last
// sample so that i + 1 exists: with samples at 0, 2 and 4, both 3 and 4 give 1.
std::size_t sampleBefore(const std::vector<CentreLine::Sample>& s, float along) {
  auto it = std::upper_bound(s.begin(), s.end(), along,
                             [](float a, const CentreLine::Sample& x) { return a < x.along; });
  std::size_t i = it == s.begin() ? 0 : std::size_t(it - s.begin()) - 1;
  return std::min(i, s.size() - 2);
}

}  // namespace

Vec3 CentreLine::pointAt(float along) const {
  if (samples_.empty()) return {};
  if (samples_.size() < 2) return samples_.front().position;
  along = std::clamp(along, 0.0f, length());
  std::size_t i = sampleBefore(samples_, along);
  const Sample &a = samples_[i], &b = samples_[i + 1];
  float span = b.along - a.along;
  return lerp(a.position, b.position, span > 0 ? (along - a.along) / span : 0);
}

// Undoes the quarter turn by which through made right from the direction.
Vec3 CentreLine::directionAt(float along) const {
  Vec3 r = rightAt(along);
  return {-r.z, 0, r.x};
}

Vec3 CentreLine::rightAt(float along) const {
  if (samples_.size() < 2) return {1, 0, 0};
  along = std::clamp(along, 0.0f, length());
  std::size_t i = sampleBefore(samples_, along);
  const Sample &a = samples_[i], &b = samples_[i + 1];
  float span = b.along - a.along;
  // A blend of two unit vectors is shorter than one, hence the normalizing.
  return normalized(lerp(a.right, b.right, span > 0 ? (along - a.along) / span : 0));
}

// The angle turned at the sample over the mean length of its two segments: 0.1 radians with
// samples 2 m apart is 0.05, a 20 m radius. The end samples have no turn and give 0.
float CentreLine::curvature(std::size_t i) const {
  if (i == 0 || i + 1 >= samples_.size()) return 0;
  Vec3 d0 = flatDirection(samples_[i - 1].position, samples_[i].position);
  Vec3 d1 = flatDirection(samples_[i].position, samples_[i + 1].position);
  float turn = std::atan2(d0.x * d1.z - d0.z * d1.x, d0.x * d1.x + d0.z * d1.z);
  float ds = 0.5f * (samples_[i + 1].along - samples_[i - 1].along);
  return ds > 0 ? std::fabs(turn) / ds : 0;
}

// Takes the samples after from, up to and including to, in either order of the two. A stretch with
// no inner sample in it gives 0.
float CentreLine::curvatureOver(float from, float to) const {
  if (samples_.size() < 3) return 0;
  if (from > to) std::swap(from, to);
  float k = 0;
  for (std::size_t i = sampleBefore(samples_, from) + 1;
       i + 1 < samples_.size() && samples_[i].along <= to; ++i)
    k = std::max(k, curvature(i));
  return k;
}

void CentreLine::nearestOnSegment(std::size_t i, float x, float z, Nearest& best) const {
  const Sample &a = samples_[i], &b = samples_[i + 1];
  float dx = b.position.x - a.position.x, dz = b.position.z - a.position.z;
  float len2 = dx * dx + dz * dz;
  // A segment with no flat length is treated as its first point.
  float t = len2 > 0 ? ((x - a.position.x) * dx + (z - a.position.z) * dz) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  float px = a.position.x + dx * t, pz = a.position.z + dz * t;
  // Squared until a segment wins: the root is only taken then.
  float d2 = (x - px) * (x - px) + (z - pz) * (z - pz);
  if (d2 >= best.distance * best.distance) return;
  Vec3 right = normalized(lerp(a.right, b.right, t));
  best.distance = std::sqrt(d2);
  best.along = a.along + (b.along - a.along) * t;
  // Sideways only: 5 m straight past the road's end the offset is 0 while the distance is 5.
  best.offset = (x - px) * right.x + (z - pz) * right.z;
  best.height = a.position.y + (b.position.y - a.position.y) * t;
}

std::optional<CentreLine::Nearest> CentreLine::nearest(float x, float z, float maxDistance) const {
  if (samples_.size() < 2) return std::nullopt;
  Nearest best;
  best.distance = maxDistance;
  // Below 128 m the search square spans at most nine buckets a side; for wider searches, the
  // default among them, every segment is tried once.
  if (maxDistance < 4 * kBucket) {
    // The buckets the search square touches, clamped to the grid before the
    // cast: a point far off the grid has no bucket number an int can hold.
    auto bucket = [](float v, int first, int count) {
      float b = std::floor(v / kBucket) - float(first);
      if (!(b >= 0)) b = 0;  // NaN too
      return int(std::min(b, float(count - 1)));
    };
    // A square wholly off the grid still tries an edge bucket, and the distance test turns its
    // segments down.
    const int x0 = bucket(x - maxDistance, bucketX0_, bucketsX_);
    const int x1 = bucket(x + maxDistance, bucketX0_, bucketsX_);
    const int z0 = bucket(z - maxDistance, bucketZ0_, bucketsZ_);
    const int z1 = bucket(z + maxDistance, bucketZ0_, bucketsZ_);
    for (int bz = z0; bz <= z1; ++bz)
      for (int bx = x0; bx <= x1; ++bx)
        for (std::uint32_t i : buckets_[std::size_t(bz) * bucketsX_ + bx])
          nearestOnSegment(i, x, z, best);
  } else {
    for (std::size_t i = 0; i + 1 < samples_.size(); ++i) nearestOnSegment(i, x, z, best);
  }
  // Unchanged when no segment won, so a point exactly maxDistance away counts as too far.
  if (best.distance >= maxDistance) return std::nullopt;
  return best;
}

}  // namespace roads
