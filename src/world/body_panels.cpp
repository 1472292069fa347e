/*
 * Copies the body's material to the child panels whenever it differs from the one last handed out.
 */
#include "world/body_panels.h"

namespace game {

const engine::ClassInfo& BodyPanels::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<BodyPanels, engine::Behaviour>("BodyPanels")
          .field("body", &BodyPanels::body, engine::kRequired)
          .build();
  return info;
}

// Only direct children present now are gathered; one added later is not painted.
void BodyPanels::start() {
  engine::GameObject& self = object();
  for (int i = 0; i < self.childCount(); ++i)
    if (engine::Ref<engine::MeshRenderer> r = self.child(i).getComponent<engine::MeshRenderer>();
        r.valid())
      panels_.push_back(r);
}

void BodyPanels::lateUpdate() {
  const engine::Ref<engine::Material>& now = body->material;
  if (now == worn_) return;
  // A panel whose reference no longer resolves is skipped.
  for (const engine::Ref<engine::MeshRenderer>& panel : panels_)
    if (engine::MeshRenderer* r = panel.tryGet()) r->material = now;
  worn_ = now;
}

}  // namespace game
