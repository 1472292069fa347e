/*
 * Steps a stored view number round a fixed cycle and writes its name on a label. The number is
 * read from the store at each press, so no copy here can fall out of step.
 */
#include "frontend/start_camera_setting.h"

#include "engine/runtime.h"
#include "state/keys.h"
#include "state/stored_settings.h"

namespace game {

const engine::ClassInfo& StartCameraSetting::staticClass() {
  using S = StartCameraSetting;
  static const engine::ClassInfo info =
      engine::ClassBuilder<S, engine::Behaviour>("StartCameraSetting")
          .field("label", &S::label, engine::kRequired)
          .field("views", &S::views)
          .field("tap", &S::tap)
          .method("Next", &S::Next)
          .build();
  return info;
}

void StartCameraSetting::start() {
  show(state::startCameraOf(engine::store()));
}

void StartCameraSetting::Next() {
  if (engine::AudioSource* a = tap.tryGet()) a->play();
  int view = state::startCameraOf(engine::store());
  // From kSecondView or above the next view is kDrivingView again; below it, the number goes up by
  // one.
  view = view >= state::kSecondView ? state::kDrivingView : view + 1;
  engine::store().setInt(state::keys::startCamera, view);
  show(view);
}

void StartCameraSetting::show(int view) {
  // A number without a name in the list leaves the label as it was.
  if (view >= 0 && view < views.size()) label->text = views[view];
}

}  // namespace game
