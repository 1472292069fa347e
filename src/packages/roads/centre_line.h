#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.h"

namespace roads {

// A road's centre line as a smooth curve through its points, sampled at even
// distances along it, with the lookups the road's neighbours ask of it.
class CentreLine {
 public:
  struct Sample {
    engine::Vec3 position;  // y: the surface height
    engine::Vec3 right;     // flat, unit length
    float along = 0;
  };
  // Where (x, z) lies with respect to the road.
  struct Nearest {
    float along = 0;
    float offset = 0;    // metres to the right of the centre line (negative: left)
    float height = 0;    // of the surface there
    float distance = 0;  // flat, from the centre line
  };

  // No road has more samples than this: about 40 km at 2 m.
  static constexpr std::size_t kMaxSamples = 20000;

  CentreLine() = default;
  // Centripetal Catmull-Rom through the points, sampled every `spacing` metres.
  // Fewer than two distinct points give an empty line.
  static CentreLine through(const std::vector<engine::Vec3>& points, float spacing);

  bool empty() const { return samples_.size() < 2; }
  const std::vector<Sample>& samples() const { return samples_; }
  float length() const { return samples_.empty() ? 0 : samples_.back().along; }
  // Clamped to the ends.
  engine::Vec3 pointAt(float along) const;
  engine::Vec3 rightAt(float along) const;
  engine::Vec3 directionAt(float along) const;
  // Flat curvature (1 / turn radius, metres) at a sample.
  float curvature(std::size_t sample) const;
  // The tightest of those over a stretch.
  float curvatureOver(float from, float to) const;
  // The nearest point of the line; nothing when it is further than maxDistance.
  std::optional<Nearest> nearest(float x, float z, float maxDistance = 1e30f) const;

 private:
  void index();
  void nearestOnSegment(std::size_t i, float x, float z, Nearest& best) const;

  std::vector<Sample> samples_;
  // Buckets of segment indices on a coarse flat grid, so that a lookup tries a
  // handful of segments rather than all of them.
  static constexpr float kBucket = 32;
  int bucketX0_ = 0, bucketZ0_ = 0, bucketsX_ = 0, bucketsZ_ = 0;
  std::vector<std::vector<std::uint32_t>> buckets_;
};

}  // namespace roads
