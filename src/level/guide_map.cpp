/*
 * Draws the level's route as dots on a small panel and keeps the bus, its heading and the next
 * stop up to date. The route comes from Guidance, so update waits until that route is filled and
 * the bus located on it, then calls lay once to fix the scale and create the dots. From then on
 * only colours and marker positions change, with onMap turning world positions into panel
 * positions.
 */
#include "level/guide_map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/runtime.h"
#include "level/guidance.h"
#include "packages/vehicle/vehicle.h"
#include "state/stored_settings.h"

namespace game {

const engine::ClassInfo& GuideMap::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<GuideMap, engine::Behaviour>("GuideMap")
          .field("road", &GuideMap::road, engine::kRequired)
          .field("bus", &GuideMap::bus, engine::kRequired)
          .field("nose", &GuideMap::nose, engine::kRequired)
          .field("stop", &GuideMap::stop, engine::kRequired)
          .field("dot", &GuideMap::dot)
          .field("spacing", &GuideMap::spacing)
          .field("margin", &GuideMap::margin)
          .field("ahead", &GuideMap::ahead)
          .field("behind", &GuideMap::behind)
          .build();
  return info;
}

void GuideMap::start() {
  if (!state::mapShownOf(engine::store())) object().setActive(false);
}

// Panel y grows downwards, hence the minus: at a scale of 0.5, a point 20 metres north of the
// middle lands 10 pixels above it.
engine::Vec2 GuideMap::onMap(engine::Vec3 p) const {
  // North up: the world's +z up the panel, +x to the right.
  return {origin_.x + (p.x - middle_.x) * scale_, origin_.y - (p.z - middle_.z) * scale_};
}

void GuideMap::lay() {
  const vehicle::RouteGuide& route = Guidance::Instance->route();
  laid_ = true;
  // The route's box on the ground, fitted into the panel whole.
  float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
  const float step = 5;
  // The last sample is clamped to the route's end, so the end is always in the box: a length of 12
  // is sampled at 0, 5, 10 and 12.
  for (float s = 0;; s += step) {
    engine::Vec3 p = route.pointAt(std::min(s, route.length()));
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
    if (s >= route.length()) break;
  }
  engine::Vec2 size = object().component<engine::RectTransform>().size;
  float w = std::max(size.x - 2 * margin, 1.0f), h = std::max(size.y - 2 * margin, 1.0f);
  // The smaller scale fits both ways and keeps the shape: 168 pixels each way for 840 by 420
  // metres gives 0.2, not 0.4. The floor of 1 metre avoids dividing by zero on a route straight
  // along one axis.
  scale_ = std::min(w / std::max(x1 - x0, 1.0f), h / std::max(z1 - z0, 1.0f));
  middle_ = {(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f};
  origin_ = {size.x * 0.5f, size.y * 0.5f};

  // One dot every few pixels of the drawn road; made once, for the level.
  float every = spacing / std::max(scale_, 1e-4f);
  // At a scale of 0.2 and a spacing of 4, dots stand 20 metres apart, so 1,000 metres take 51. Two
  // is the least, since count - 1 divides below.
  int count = std::clamp(int(route.length() / every) + 1, 2, 400);
  engine::World& world = engine::world();
  for (int i = 0; i < count; ++i) {
    float s = route.length() * float(i) / float(count - 1);
    engine::GameObject& d = world.createObject("Dot", road.tryGet());
    auto& rect = d.addComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.size = {dot, dot};
    rect.offset = onMap(route.pointAt(s));
    auto& image = d.addComponent<engine::Image>();
    image.shape = "circle";
    image.color = ahead;
    world.awaken(d);
    // Both lists grow together, so one index serves both, and the distances ascend, which the
    // passed_ loops rely on.
    dots_.push_back(engine::refTo(image));
    dotAt_.push_back(s);
  }
}

void GuideMap::update() {
  Guidance* guidance = Guidance::Instance.tryGet();
  // lay() uses Guidance::Instance unchecked, so this test has to come first.
  if (!guidance || !guidance->route().located() || guidance->route().empty()) return;
  if (!laid_) lay();
  const vehicle::RouteGuide& route = guidance->route();

  // The road already driven fades behind the bus.
  float along = route.along();
  while (passed_ < dots_.size() && dotAt_[passed_] < along) dots_[passed_++]->color = behind;
  while (passed_ > 0 && dotAt_[passed_ - 1] >= along) dots_[--passed_]->color = ahead;

  if (const engine::GameObject* b = vehicle::findPlayerVehicle()) {
    engine::Vec3 p = b->position();
    engine::Vec3 f = b->rotation().rotate({0, 0, 1});
    // Dividing by the ground length keeps the nose at the same distance on a slope; a bus pointing
    // straight up or down leaves it where it was.
    float l = std::sqrt(f.x * f.x + f.z * f.z);
    bus->offset = onMap(p);
    // Its nose a few pixels ahead, on the side it heads to.
    float reach = bus->size.x * 0.55f;
    if (l > 1e-4f)
      nose->offset = {bus->offset.x + f.x / l * reach, bus->offset.y - f.z / l * reach};
  }
  stop->object().setActive(route.hasNext());
  if (route.hasNext()) stop->offset = onMap(route.pointAt(route.nextAt()));
}

}  // namespace game
