/*
 * Links a slider to the stored steering factor. start() brings the stored value to the slider and
 * the readout, and Changed() takes a new value the other way, into the store.
 */
#include "frontend/steer_sensitivity_setting.h"

#include <cstdio>

#include "engine/components/slider.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "state/keys.h"
#include "state/stored_settings.h"

namespace game {

const engine::ClassInfo& SteerSensitivitySetting::staticClass() {
  using S = SteerSensitivitySetting;
  static const engine::ClassInfo info =
      engine::ClassBuilder<S, engine::Behaviour>("SteerSensitivitySetting")
          .field("readout", &S::readout)
          .method("Changed", &S::Changed)
          .build();
  return info;
}

void SteerSensitivitySetting::start() {
  float sensitivity = state::steerSensitivityOf(engine::store());
  // The slider is optional; the readout is filled in either way.
  if (engine::Slider* s = object().getComponent<engine::Slider>().tryGet())
    s->setValue(sensitivity);
  show(sensitivity);
}

void SteerSensitivitySetting::Changed(float sensitivity) {
  // Clamped first, so that the store and the readout get the same value.
  float kept = state::clampedSteerSensitivity(sensitivity);
  engine::store().setFloat(state::keys::steerSensitivity, kept);
  show(kept);
}

void SteerSensitivitySetting::show(float sensitivity) {
  engine::Text* t = readout.tryGet();
  if (!t) return;
  char buf[16];
  // A factor of 1.5 reads "1.5×"; the size limit cuts a longer text short instead of overrunning
  // the buffer.
  std::snprintf(buf, sizeof buf, "%.1f\u00d7", double(sensitivity));
  t->text = buf;
}

}  // namespace game
