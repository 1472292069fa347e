/*
 * Turns a land's description into one grid of heights, cut into tiles for drawing. Awake, the
 * height lookups and the readiness check all go through the same build, which does its work once,
 * at whichever call comes first. Build checks the sizes, gathers the shape and the world's roads,
 * and spells them out as a key; when the key matches the last land made, that grid is used again,
 * otherwise a new one is filled. The grid then serves the lookups, and its tiles go to the
 * object's generated mesh.
 */
#include "packages/land/terrain.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/geometry/generated_mesh.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "packages/land/land_tiles.h"
#include "packages/land/road_bed.h"
#include "packages/roads/road_math.h"

namespace land {

namespace {

// The last land made, by everything it was made from: restarting a level or
// going on to the next one builds the same island, and its heights are most
// of what a level costs to load. The tiles are held only while something
// else holds them: a window's picture lets them go once they are on the GPU,
// and they are cut again from the heights, which is quick.
struct MadeLand {
  std::string key;
  // Held strongly, so the heights outlive the level that made them.
  std::shared_ptr<engine::HeightGrid> grid;
  std::vector<std::weak_ptr<const engine::Geometry>> tiles;
};
// One slot shared by every Terrain in the process: two different lands built in turn push each
// other out.
MadeLand& lastLand() {
  static MadeLand made;
  return made;
}

void put(std::string& key, float v) {
  roads::appendExact(key, v);
}
void put(std::string& key, engine::Vec3 v) {
  put(key, v.x);
  put(key, v.y);
  put(key, v.z);
}

}  // namespace

const engine::ClassInfo& Terrain::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<Terrain, engine::Behaviour>("Terrain")
                                            .field("size", &Terrain::size)
                                            .field("cell", &Terrain::cell)
                                            .field("height", &Terrain::height)
                                            .field("hills", &Terrain::hills)
                                            .field("scale", &Terrain::scale)
                                            .field("seed", &Terrain::seed)
                                            .field("coast", &Terrain::coast)
                                            .field("shapes", &Terrain::shapes)
                                            .field("river", &Terrain::river)
                                            .field("riverWidth", &Terrain::riverWidth)
                                            .field("riverDepth", &Terrain::riverDepth)
                                            .field("roadBlend", &Terrain::roadBlend)
                                            .build();
  return info;
}

void Terrain::awake() {
  build();
}

std::string Terrain::describe() const {
  engine::GameObject* o = gameObject().tryGet();
  return "Terrain on " + (o ? o->name() : std::string("nothing"));
}

// A refused land stays refused: its grid is null and build does not try again.
bool Terrain::ready() const {
  build();
  return grid_ != nullptr;
}

// After a refusal this is a shared empty grid, so the reference is valid either way.
const engine::HeightGrid& Terrain::grid() const {
  static const engine::HeightGrid none;
  build();
  return grid_ ? *grid_ : none;
}

// The grid lies in the object's frame: with the object at (100, 5, 0), world x 130 reads the grid
// at x 30, and a height of 2 there comes back as 7. A refused land is flat at the object's own
// height.
float Terrain::heightAt(float x, float z) const {
  build();
  if (!grid_) return origin_.y;
  return origin_.y + grid_->heightAt(x - origin_.x, z - origin_.z);
}

void Terrain::build() const {
  if (built_) return;
  // Set before the checks, so a bad description is logged once rather than at every lookup. Fields
  // changed after this have no effect.
  built_ = true;
  engine::GameObject* o = gameObject().tryGet();
  if (o) origin_ = o->position();
  engine::Log& log = engine::Log::get();
  // Written as negations so that NaN is refused too.
  if (!(size.x > 0) || !(size.y > 0) || !(cell > 0)) {
    log.error(describe() + ": size and cell must be above 0");
    return;
  }
  // Samples are one more than cells: 1000 m at 5 m is 200 cells and 201 samples. A size that is no
  // whole number of cells is rounded, so 1002 m gives 201 as well. Doubles let the limit be tested
  // before anything is cast to int.
  double columns = std::floor(double(size.x) / cell + 0.5) + 1;
  double rows = std::floor(double(size.y) / cell + 0.5) + 1;
  if (columns * rows > kMaxSamples) {
    log.error(describe() + ": " + std::to_string(std::llround(columns)) + " x " +
              std::to_string(std::llround(rows)) +
              " samples is more than the land may have (1,000,000); use a larger cell");
    return;
  }
  // A side under half a cell rounds to no cells at all: 2 m at 5 m gives one sample.
  if (columns < 2 || rows < 2) {
    log.error(describe() + ": the land must be at least one cell across");
    return;
  }

  LandShape shape;
  shape.sizeX = size.x;
  shape.sizeZ = size.y;
  shape.cell = cell;
  shape.plain = height;
  shape.hills = hills;
  shape.featureSize = scale;
  shape.seed = seed;
  shape.coast = coast;
  for (const engine::Color& s : shapes) shape.mounds.push_back({s.r, s.g, s.b, s.a});
  shape.river = river.items();
  shape.riverWidth = riverWidth;
  shape.riverDepth = riverDepth;

  std::vector<const roads::Road*> roadList;
  if (o)
    for (engine::Component* c : o->world().componentsOf(roads::Road::staticClass()))
      roadList.push_back(static_cast<const roads::Road*>(c));
  // Everything the heights and tiles depend on, exactly.
  std::string key;
  // Whatever build or makeGrid comes to read must be added to this key as well, or a changed land
  // would be given the old heights.
  for (float v : {size.x, size.y, cell, height, hills, scale, float(seed), coast, riverWidth,
                  riverDepth, roadBlend})
    put(key, v);
  // The roads are let in relative to the origin, so the same description at another place is
  // another land.
  put(key, origin_);
  for (const engine::Color& c : shapes) put(key, engine::Vec3{c.r, c.g, c.b}), put(key, c.a);
  for (engine::Vec2 p : river.items()) put(key, p.x), put(key, p.y);
  for (const roads::Road* r : roadList) key += r->describeShape() + ";";

  MadeLand& made = lastLand();
  // Replaces all three members together, so tiles of the old land are never paired with the new
  // grid. A Terrain still holding the old grid keeps it alive.
  if (made.key != key) made = {key, makeGrid(shape, columns, rows, roadList), {}};
  grid_ = made.grid;
  std::vector<std::shared_ptr<const engine::Geometry>> tiles;
  for (const auto& weak : made.tiles)
    if (auto tile = weak.lock()) tiles.push_back(std::move(tile));
  // One expired tile is enough to cut them all again; a partial set would leave holes in the land.
  if (tiles.empty() || tiles.size() != made.tiles.size()) {
    tiles.clear();
    made.tiles.clear();
    for (auto& tile : landTiles(*made.grid, kTile)) {
      // The weak reference is taken before the move, which leaves tile empty. The local list keeps
      // the tiles alive until the mesh has them.
      made.tiles.push_back(tile);
      tiles.push_back(std::move(tile));
    }
  }

  // Without an object the heights still answer; there is just nothing to draw them on.
  if (!o) return;
  engine::Ref<engine::GeneratedMesh> existing = o->getComponent<engine::GeneratedMesh>();
  engine::GeneratedMesh& out =
      existing.valid() ? *existing : o->addComponent<engine::GeneratedMesh>();
  out.parts.clear();
  // No material of their own: the land is drawn with its renderer's, which
  // the game switches between its looks.
  for (auto& tile : tiles) {
    engine::GeneratedMesh::Part part;
    part.geometry = tile;
    part.metricUv = true;
    out.parts.push_back(std::move(part));
  }
  out.heights = made.grid;
  ++out.version;
}

// Fills the grid row by row, centred on the object: 201 columns of 5 m start at x -500 and end at
// 500. The casts rely on build having limited the sample count.
std::shared_ptr<engine::HeightGrid> Terrain::makeGrid(
    const LandShape& shape, double columns, double rows,
    const std::vector<const roads::Road*>& roadList) const {
  auto grid = std::make_shared<engine::HeightGrid>();
  grid->columns = int(columns);
  grid->rows = int(rows);
  grid->cell = cell;
  grid->origin = {-0.5f * float(columns - 1) * cell, 0, -0.5f * float(rows - 1) * cell};
  grid->heights.resize(std::size_t(columns * rows));
  for (int r = 0; r < grid->rows; ++r)
    for (int c = 0; c < grid->columns; ++c)
      grid->heights[std::size_t(r) * grid->columns + c] =
          shape.heightAt(grid->origin.x + float(c) * cell, grid->origin.z + float(r) * cell);
  // Comes last because it works on the finished relief; filling the heights afterwards would wipe
  // out the road beds.
  letRoadsIn(*grid, origin_, roadList, roadBlend);
  return grid;
}

// Asking builds each land not built yet, so this works before their awake.
const Terrain* readyTerrain(const engine::World& world) {
  const Terrain* ground = nullptr;
  for (engine::Component* c : world.componentsOf(Terrain::staticClass()))
    if (static_cast<const Terrain*>(c)->ready()) ground = static_cast<const Terrain*>(c);
  return ground;
}

}  // namespace land
