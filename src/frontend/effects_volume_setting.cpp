/*
 * Ties a slider to the app's effects volume in both directions: start() puts the current volume on
 * the slider of the same object, if there is one, and Changed() passes a new value to the app and
 * the store.
 */
#include "frontend/effects_volume_setting.h"

#include "engine/components/slider.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "state/keys.h"

namespace game {

const engine::ClassInfo& EffectsVolumeSetting::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<EffectsVolumeSetting, engine::Behaviour>("EffectsVolumeSetting")
          .method("Changed", &EffectsVolumeSetting::Changed)
          .build();
  return info;
}

void EffectsVolumeSetting::start() {
  if (engine::Slider* s = object().getComponent<engine::Slider>().tryGet())
    s->setValue(engine::Runtime::get().app().effectsVolume());
}

void EffectsVolumeSetting::Changed(float volume) {
  engine::App& app = engine::Runtime::get().app();
  app.setEffectsVolume(volume);
  // Stores what the app reports after the change, not the argument, so the saved value matches the
  // one in use.
  engine::store().setFloat(state::keys::effectsVolume, app.effectsVolume());
}

}  // namespace game
