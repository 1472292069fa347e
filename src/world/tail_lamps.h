#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/list.h"
#include "engine/object.h"

namespace game {

// The bus's tail lamps: dark by day, glowing red once the headlamps are on
// or the sky is a night's, and bright as brake lamps while the driver brakes.
class TailLamps : public engine::Behaviour {
  ENGINE_COMPONENT(TailLamps)
 public:
  engine::List<engine::Ref<engine::MeshRenderer>> lamps{"TailLamps.lamps"};
  // The headlamps' object: the tail lamps are on whenever it is shown.
  engine::Ref<engine::GameObject> headlamps{"TailLamps.headlamps"};
  // The skies under which every lamp is on, headlamps or not.
  engine::List<engine::Ref<engine::Material>> nightSkies{"TailLamps.nightSkies"};
  engine::Ref<engine::Material> dark{"TailLamps.dark"};
  engine::Ref<engine::Material> lit{"TailLamps.lit"};
  engine::Ref<engine::Material> brake{"TailLamps.brake"};
  // What the lamps show, for the scripts: "dark", "lit" or "brake" (empty
  // before the first frame, which sets the lamps whatever the scene says).
  std::string showing;

  // Late, so that the lamps show the brake of this frame's last physics step.
  void lateUpdate() override;
  // A wreck's lamps are out for good, charred as the body is.
  void burnOut(const engine::Ref<engine::Material>& charred);

 private:
  bool night() const;
};

}  // namespace game
