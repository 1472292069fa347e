/*
 * Turns a road's points, width and bridges into a centre line, drawn meshes and a collider, and
 * answers where things lie along it. The work happens once, in build(), which awake() calls and
 * which line() and ready() call too, so whichever comes first triggers it. Its results sit in
 * mutable members, so const queries can fill them; later edits to the points or a move of the
 * object do not reach them. Meshes are shared through a cache keyed by describeShape(). Queries
 * work in the road's own frame and turn their results into the world with the pose read at build.
 */
#include "packages/roads/road.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/geometry/generated_mesh.h"
#include "engine/log.h"
#include "engine/object.h"
#include "packages/roads/road_math.h"

namespace roads {

const engine::ClassInfo& Road::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<Road, engine::Behaviour>("Road")
                                            .field("points", &Road::points)
                                            .field("width", &Road::width)
                                            .field("lanes", &Road::lanes)
                                            .field("verge", &Road::verge)
                                            .field("material", &Road::material)
                                            .field("vergeMaterial", &Road::vergeMaterial)
                                            .field("deckMaterial", &Road::deckMaterial)
                                            .field("bridges", &Road::bridges)
                                            .build();
  return info;
}

void Road::awake() {
  build();
}

std::string Road::describe() const {
  engine::GameObject* o = gameObject().tryGet();
  return "Road on " + (o ? o->name() : std::string("nothing"));
}

// The materials are left out, so roads that differ only in material share one set of meshes;
// build() pairs each part with its material afterwards.
std::string Road::describeShape() const {
  std::string key;
  auto put = [&](float v) { appendExact(key, v); };
  for (engine::Vec3 p : points.items()) put(p.x), put(p.y), put(p.z);
  put(width);
  put(float(lanes));
  put(verge);
  for (engine::Vec2 b : bridges.items()) put(b.x), put(b.y);
  if (const engine::GameObject* o = gameObject().tryGet()) {
    engine::Vec3 p = o->position();
    engine::Quat q = o->rotation();
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) put(v);
  }
  return key;
}

void Road::build() const {
  if (built_) return;
  // Set before the checks, so a refused road logs its error once and is not tried again at each
  // query.
  built_ = true;
  engine::Log& log = engine::Log::get();
  if (points.size() < 2) {
    log.error(describe() + ": needs at least two points, has " + std::to_string(points.size()));
    return;
  }
  // Written as negated comparisons so that a NaN is refused too.
  if (!(width > 0) || !(verge >= 0)) {
    log.error(describe() + ": width must be above 0 and verge at least 0");
    return;
  }
  float polyline = 0;
  for (long i = 1; i < points.size(); ++i) polyline += distance(points[i - 1], points[i]);
  // One sample is needed for about every kSpacing metres: 1000 m takes some 500. The tenth held
  // back leaves room for the curve, which is longer than the straight lines between its points.
  if (polyline / kSpacing > float(CentreLine::kMaxSamples) * 0.9f) {
    log.error(describe() + ": " + std::to_string(int(polyline)) +
              " m is longer than a road may be");
    return;
  }
  line_ = CentreLine::through(points.items(), kSpacing);
  if (line_.empty()) {
    log.error(describe() + ": its points all lie in one place");
    return;
  }
  // From here the queries have a line to answer from, even if there is no object to carry the
  // meshes.
  ready_ = true;
  profile_.halfWidth = width * 0.5f;
  profile_.verge = verge;
  profile_.bridges = bridges.items();
  if (engine::GameObject* o = gameObject().tryGet()) {
    origin_ = o->position();
    rotation_ = o->rotation();
  }

  // A level's roads are the same each time it loads: made once, their
  // collider (and the physics' tree over its triangles, kept with the same
  // mesh) serves every load after. The drawn parts are held only while
  // something else holds them: a window's picture lets them go once they are
  // on the GPU, and they are made again when they are wanted again.
  struct Made {
    std::shared_ptr<engine::Geometry> collider;
    std::vector<std::weak_ptr<engine::Geometry>> asphalt, verges, decks;
    float clampedAt = -1;
  };
  static std::map<std::string, Made> made;
  std::string key = describeShape();
  auto found = made.find(key);
  RoadMeshes meshes;
  auto lockAll = [](const std::vector<std::weak_ptr<engine::Geometry>>& from,
                    std::vector<std::shared_ptr<engine::Geometry>>& to) {
    for (const auto& weak : from)
      if (auto g = weak.lock()) to.push_back(std::move(g));
    // An empty list counts as complete, so a road without bridges can still be found whole. One
    // expired part fails the match, and the partly filled meshes are then replaced by a fresh
    // build.
    return to.size() == from.size();
  };
  if (found != made.end() && lockAll(found->second.asphalt, meshes.asphalt) &&
      lockAll(found->second.verges, meshes.verges) && lockAll(found->second.decks, meshes.decks)) {
    meshes.collider = found->second.collider;
    meshes.clampedAt = found->second.clampedAt;
  } else {
    meshes = buildRoadMeshes(line_, profile_);
    if (found == made.end()) {
      // The ninth shape empties the whole cache. Roads already built keep their meshes through
      // their own shared pointers.
      if (made.size() >= 8) made.clear();
      found = made.emplace(key, Made{meshes.collider, {}, {}, {}, meshes.clampedAt}).first;
    } else {
      // Only drawn parts had expired: the new collider is dropped for the cached one, which keeps
      // its physics tree in use.
      meshes.collider = found->second.collider;
    }
    Made& m = found->second;
    m.asphalt.assign(meshes.asphalt.begin(), meshes.asphalt.end());
    m.verges.assign(meshes.verges.begin(), meshes.verges.end());
    m.decks.assign(meshes.decks.begin(), meshes.decks.end());
  }
  if (meshes.clampedAt >= 0)
    log.warning(describe() + ": a bend near " + std::to_string(int(meshes.clampedAt)) +
                " m is tighter than the road is wide; its inside edge is pulled in");
  engine::GameObject* o = gameObject().tryGet();
  if (!o) return;
  engine::Ref<engine::GeneratedMesh> existing = o->getComponent<engine::GeneratedMesh>();
  engine::GeneratedMesh& out =
      existing.valid() ? *existing : o->addComponent<engine::GeneratedMesh>();
  out.parts.clear();
  auto add = [&](const std::shared_ptr<engine::Geometry>& g, const engine::Ref<engine::Material>& m,
                 bool metric) {
    engine::GeneratedMesh::Part part;
    part.geometry = g;
    part.material = m;
    part.metricUv = metric;
    out.parts.push_back(std::move(part));
  };
  for (const auto& g : meshes.asphalt) add(g, material, false);
  for (const auto& g : meshes.verges) add(g, vergeMaterial, true);
  for (const auto& g : meshes.decks)
    add(g, deckMaterial.valid() ? deckMaterial : vergeMaterial, true);
  out.collider = meshes.collider;
  ++out.version;
}

bool Road::ready() const {
  build();
  return ready_;
}

const CentreLine& Road::line() const {
  build();
  return line_;
}

// Does not build by itself, so the pose must already be read; pointAt() ensures this because its
// argument calls line() first.
engine::Vec3 Road::toWorld(engine::Vec3 local) const {
  return origin_ + rotation_.rotate(local);
}

float Road::length() const {
  return line().length();
}

engine::Vec3 Road::pointAt(float along) const {
  return toWorld(line().pointAt(along));
}

engine::Vec3 Road::rightAt(float along) const {
  return rotation_.rotate(line().rightAt(along));
}

engine::Vec3 Road::directionAt(float along) const {
  return rotation_.rotate(line().directionAt(along));
}

std::optional<CentreLine::Nearest> Road::nearest(float x, float z, float maxDistance) const {
  // Fetched first, since this call may run build() and fill the origin and rotation used below.
  const CentreLine& l = line();
  // The query takes the origin's height, so its offset is flat and stays flat under a yaw.
  engine::Vec3 local = rotation_.inverse().rotate(engine::Vec3{x, origin_.y, z} - origin_);
  std::optional<CentreLine::Nearest> n = l.nearest(local.x, local.z, maxDistance);
  if (n) n->height += origin_.y;
  return n;
}

bool Road::onBridge(float along) const {
  return profile_.onBridge(along);
}

// With an even count the centre line divides two lanes: width 8 and 2 lanes give 4 m lanes and an
// offset of 2. With an odd count it runs down a middle lane, so the next one over is meant: width
// 9 and 3 lanes give 3. A single lane is centred at 0.
float Road::laneOffset(int side) const {
  if (lanes < 2) return 0;
  float lane = width / float(lanes);
  // The lane next to the centre line on that side.
  return (side < 0 ? -0.5f : 0.5f) * lane * (lanes % 2 == 0 ? 1.0f : 2.0f);
}

float Road::curvatureOver(float from, float to) const {
  return line().curvatureOver(from, to);
}

}  // namespace roads
