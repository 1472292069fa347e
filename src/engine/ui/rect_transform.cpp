#include "engine/ui/rect_transform.h"

namespace engine {

const ClassInfo& RectTransform::staticClass() {
  static const ClassInfo info = ClassBuilder<RectTransform, Component>("RectTransform")
                                    // One point for both anchors and the pivot: the usual
                                    // fixed-size element placed at a corner, an edge or the centre.
                                    // It comes first, so that a pivot given beside it wins.
                                    .property(
                                        "anchor", {FieldKind::Vec2},
                                        [](const RectTransform& r) { return Value(r.anchorMin); },
                                        [](RectTransform& r, const Value& v) {
                                          r.anchorMin = r.anchorMax = r.pivot = v.as<Vec2>();
                                        })
                                    .field("anchorMin", &RectTransform::anchorMin)
                                    .field("anchorMax", &RectTransform::anchorMax)
                                    .field("pivot", &RectTransform::pivot)
                                    .field("size", &RectTransform::size)
                                    .field("offset", &RectTransform::offset)
                                    .build();
  return info;
}

}  // namespace engine
