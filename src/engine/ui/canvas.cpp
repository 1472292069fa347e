/*
 * Registers the canvas's settings with reflection as fields, and the factor the layout reached as
 * a property.
 */
#include "engine/ui/canvas.h"

namespace engine {

const ClassInfo& Canvas::staticClass() {
  // shownFactor has a getter alone: UiEvents::process overwrites it for the shown canvases, so a
  // value set from elsewhere would not last.
  static const ClassInfo info = ClassBuilder<Canvas, Component>("Canvas")
                                    .field("referenceResolution", &Canvas::referenceResolution)
                                    .field("match", &Canvas::match)
                                    .field("sortOrder", &Canvas::sortOrder)
                                    .field("sizeFactor", &Canvas::sizeFactor)
                                    .field("popUp", &Canvas::popUp)
                                    .property("shownFactor", {FieldKind::Float},
                                              [](const Canvas& c) { return Value(c.shownFactor); })
                                    .build();
  return info;
}

}  // namespace engine
