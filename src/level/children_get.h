#pragma once

#include "engine/behaviour.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/list.h"

namespace game {

// The level's terrain pieces and the three material sets the levels give them.
class ChildrenGet : public engine::Behaviour {
  ENGINE_COMPONENT(ChildrenGet)
 public:
  static inline engine::Ref<ChildrenGet> Instance{"ChildrenGet.Instance"};

  engine::List<engine::Ref<engine::MeshRenderer>> Terrain;
  engine::Ref<engine::Material> Terrain1;
  engine::Ref<engine::Material> Terrain2;
  engine::Ref<engine::Material> Terrain3;

  // Registers before any start-up, so the level's set-up always finds it.
  void awake() override;

  void Terrain1Data() { apply(Terrain1); }
  void Terrain2Data() { apply(Terrain2); }
  void Terrain3Data() { apply(Terrain3); }

 private:
  void apply(engine::Ref<engine::Material> material);
};

}  // namespace game
