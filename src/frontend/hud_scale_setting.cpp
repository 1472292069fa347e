/*
 * Ties a slider to the stored HUD size. start() puts the stored size on the slider and the
 * readout, and Changed() rounds, limits and stores each new one before showing it.
 */
#include "frontend/hud_scale_setting.h"

#include <cmath>
#include <string>

#include "engine/components/slider.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "state/keys.h"
#include "state/stored_settings.h"

namespace game {

const engine::ClassInfo& HudScaleSetting::staticClass() {
  using S = HudScaleSetting;
  static const engine::ClassInfo info =
      engine::ClassBuilder<S, engine::Behaviour>("HudScaleSetting")
          .field("readout", &S::readout)
          .method("Changed", &S::Changed)
          .build();
  return info;
}

void HudScaleSetting::start() {
  float scale = state::hudScaleOf(engine::store());
  if (engine::Slider* s = object().getComponent<engine::Slider>().tryGet()) s->setValue(scale);
  show(scale);
}

void HudScaleSetting::Changed(float scale) {
  // Whole per cents: the slider's every pixel is not a size of its own.
  float kept = state::clampedHudScale(std::round(scale * 100) / 100);
  engine::store().setFloat(state::keys::hudScale, kept);
  show(kept);
}

void HudScaleSetting::show(float scale) {
  // Rounded, not cut: a product a hair under 104 still reads as 104 %.
  if (engine::Text* t = readout.tryGet())
    t->text = std::to_string(int(std::lround(scale * 100))) + " %";
}

}  // namespace game
