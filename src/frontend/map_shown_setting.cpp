/*
 * Flips a stored yes-or-no setting and mirrors it on a label and the button's face. The store is
 * the only holder of the state: start() and Toggle() both read it there and pass the result to
 * show().
 */
#include "frontend/map_shown_setting.h"

#include "engine/object.h"
#include "engine/runtime.h"
#include "state/keys.h"
#include "state/stored_settings.h"

namespace game {

const engine::ClassInfo& MapShownSetting::staticClass() {
  using S = MapShownSetting;
  static const engine::ClassInfo info =
      engine::ClassBuilder<S, engine::Behaviour>("MapShownSetting")
          .field("label", &S::label, engine::kRequired)
          .field("shownText", &S::shownText)
          .field("hiddenText", &S::hiddenText)
          .field("shownColor", &S::shownColor)
          .field("hiddenColor", &S::hiddenColor)
          .field("tap", &S::tap)
          .method("Toggle", &S::Toggle)
          .build();
  return info;
}

void MapShownSetting::start() {
  show(state::mapShownOf(engine::store()));
}

void MapShownSetting::Toggle() {
  if (engine::AudioSource* a = tap.tryGet()) a->play();
  bool shown = !state::mapShownOf(engine::store());
  // Kept as 1 or 0, and stored before the display is updated.
  engine::store().setInt(state::keys::mapShown, shown ? 1 : 0);
  show(shown);
}

void MapShownSetting::show(bool shown) {
  label->text = shown ? shownText : hiddenText;
  // The image is optional; without one on this object only the label changes.
  if (engine::Image* face = object().getComponent<engine::Image>().tryGet())
    face->color = shown ? shownColor : hiddenColor;
}

}  // namespace game
