/*
 * Replaces the world's sky material once, at start, choosing the replacement by the sky already in
 * place.
 */
#include "world/rain_clouds.h"

#include "engine/runtime.h"

namespace game {

const engine::ClassInfo& RainClouds::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<RainClouds, engine::Behaviour>("RainClouds")
          .field("overcast", &RainClouds::overcast, engine::kRequired)
          .field("nightOvercast", &RainClouds::nightOvercast, engine::kRequired)
          .field("nightSky", &RainClouds::nightSky, engine::kRequired)
          .build();
  return info;
}

void RainClouds::start() {
  engine::Ref<engine::Material>& sky = engine::world().sky;
  // An empty sky takes the day's overcast, even if nightSky is empty too, because emptiness is
  // tested first.
  sky = !sky.empty() && sky == nightSky ? nightOvercast : overcast;
}

}  // namespace game
