#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/components/image.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace game {

// The small map in a corner: the level's road as a trail of dots fitted into
// its panel, the bus and the way it heads, and the next stop. A handful of
// quads a frame; the player can switch it off in the settings.
class GuideMap : public engine::Behaviour {
  ENGINE_COMPONENT(GuideMap)
 public:
  // The dots' parent, the bus's dot and its nose, and the next stop's marker.
  engine::Ref<engine::GameObject> road{"GuideMap.road"};
  engine::Ref<engine::RectTransform> bus{"GuideMap.bus"};
  engine::Ref<engine::RectTransform> nose{"GuideMap.nose"};
  engine::Ref<engine::RectTransform> stop{"GuideMap.stop"};
  float dot = 5;      // reference pixels across a dot of the road
  float spacing = 4;  // reference pixels between them
  float margin = 16;  // kept clear inside the panel's edge
  engine::Color ahead{0.92f, 0.94f, 1, 0.9f};
  engine::Color behind{0.55f, 0.6f, 0.7f, 0.45f};

  void start() override;
  void update() override;

 private:
  void lay();
  engine::Vec2 onMap(engine::Vec3 p) const;

  bool laid_ = false;
  float scale_ = 1;      // reference pixels a metre
  engine::Vec2 origin_;  // where the route's middle falls in the panel
  engine::Vec3 middle_;
  std::vector<engine::Ref<engine::Image>> dots_;
  std::vector<float> dotAt_;  // metres along of each dot
  std::size_t passed_ = 0;    // dots drawn as behind the bus
};

}  // namespace game
