#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/object.h"

namespace game {

// The bus's body drawn as panels round its windows, so that its riders show
// through the glass: every panel (each child of this object) wears what the
// body wears, the chosen bus's paint or a wreck's burnt look, whoever
// changes it.
class BodyPanels : public engine::Behaviour {
  ENGINE_COMPONENT(BodyPanels)
 public:
  engine::Ref<engine::MeshRenderer> body{"BodyPanels.body"};

  void start() override;
  // After the frame's changes to the body, before it is drawn.
  void lateUpdate() override;

 private:
  std::vector<engine::Ref<engine::MeshRenderer>> panels_;
  engine::Ref<engine::Material> worn_;
};

}  // namespace game
