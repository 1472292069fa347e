/*
 * Runs the graphics panel's buttons for quality and frame-rate cap. A click writes its choice to
 * the store, then changed() plays the tap, applies the graphics and recolours the buttons from the
 * store, so the faces follow what is stored and not what was clicked. Open() and Close() swap this
 * panel with the settings panel.
 */
#include "frontend/graphics_setting.h"

#include "engine/runtime.h"
#include "state/graphics_settings.h"
#include "state/keys.h"

namespace game {

const engine::ClassInfo& GraphicsSetting::staticClass() {
  using S = GraphicsSetting;
  static const engine::ClassInfo info =
      engine::ClassBuilder<S, engine::Behaviour>("GraphicsSetting")
          .field("settings", &S::settings, engine::kRequired)
          .field("qualities", &S::qualities)
          .field("cap30", &S::cap30, engine::kRequired)
          .field("cap60", &S::cap60, engine::kRequired)
          .field("chosenColor", &S::chosenColor)
          .field("otherColor", &S::otherColor)
          .field("tap", &S::tap)
          .method("Open", &S::Open)
          .method("Close", &S::Close)
          .method("Quality", &S::Quality)
          .method("FrameRate", &S::FrameRate)
          .build();
  return info;
}

void GraphicsSetting::onEnable() {
  show();
}

// Works on a panel that is still inactive, and switches it on as its last step.
void GraphicsSetting::Open() {
  if (engine::AudioSource* a = tap.tryGet()) a->play();
  settings->setActive(false);
  object().setActive(true);
}

void GraphicsSetting::Close() {
  if (engine::AudioSource* a = tap.tryGet()) a->play();
  object().setActive(false);
  settings->setActive(true);
}

// The name is matched against each quality's own name from low to high; one that matches none
// stores nothing and makes no sound.
void GraphicsSetting::Quality(const std::string& name) {
  for (std::int32_t q = state::kLowQuality; q <= state::kHighQuality; ++q)
    if (name == state::qualityName(q)) {
      engine::store().setInt(state::keys::graphicsQuality, q);
      changed();
    }
}

void GraphicsSetting::FrameRate(const std::string& fps) {
  // Turned down here, any other text cannot fall through to the 60 of the line below.
  if (fps != "30" && fps != "60") return;
  engine::store().setInt(state::keys::frameRateCap, fps == "30" ? 30 : 60);
  changed();
}

// Call it after the store is written: show() reads the choice back from there.
void GraphicsSetting::changed() {
  if (engine::AudioSource* a = tap.tryGet()) a->play();
  state::applyGraphics(engine::Runtime::get());
  show();
}

void GraphicsSetting::show() {
  const engine::Store& store = engine::store();
  const int quality = state::graphicsQualityOf(store);
  // The index is compared with the quality's number, so the list must stay in the order of those
  // numbers. An empty entry is skipped.
  for (long i = 0; i < qualities.size(); ++i)
    if (engine::Image* face = qualities[i].tryGet())
      face->color = i == quality ? chosenColor : otherColor;
  // Any cap other than 30 lights the 60 button.
  const bool thirty = state::frameRateCapOf(store) == 30;
  cap30->color = thirty ? chosenColor : otherColor;
  cap60->color = thirty ? otherColor : chosenColor;
}

}  // namespace game
