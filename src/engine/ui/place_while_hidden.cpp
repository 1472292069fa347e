/*
 * Switches an element's rectangle between two offsets by whether another object is active in the
 * hierarchy, checked anew in each lateUpdate.
 */
#include "engine/ui/place_while_hidden.h"

#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const ClassInfo& PlaceWhileHidden::staticClass() {
  static const ClassInfo info = ClassBuilder<PlaceWhileHidden, Behaviour>("PlaceWhileHidden")
                                    .field("other", &PlaceWhileHidden::other, kRequired)
                                    .field("offset", &PlaceWhileHidden::offset)
                                    .build();
  return info;
}

void PlaceWhileHidden::start() {
  if (const RectTransform* r = object().getComponent<RectTransform>().tryGet()) {
    // Saved before the lateUpdate call below can overwrite it; later changes to r->offset do not
    // reach shown_.
    shown_ = r->offset;
    started_ = true;
  }
  lateUpdate();
}

void PlaceWhileHidden::lateUpdate() {
  RectTransform* r = object().getComponent<RectTransform>().tryGet();
  const GameObject* o = other.tryGet();
  // Without a RectTransform at start, shown_ holds no saved offset, so the element is left where
  // it is.
  if (!started_ || !r || !o) return;
  r->offset = o->activeInHierarchy() ? shown_ : offset;
}

}  // namespace engine
