/*
 * Each late update picks one of three materials for the lamps and writes it only when the choice
 * differs from the one named in showing. burnOut steps outside that choice: it writes its own
 * material once and disables the component.
 */
#include "world/tail_lamps.h"

#include "engine/runtime.h"
#include "packages/vehicle/vehicle.h"

namespace game {

const engine::ClassInfo& TailLamps::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TailLamps, engine::Behaviour>("TailLamps")
          .field("lamps", &TailLamps::lamps)
          .field("headlamps", &TailLamps::headlamps)
          .field("nightSkies", &TailLamps::nightSkies)
          .field("dark", &TailLamps::dark, engine::kRequired)
          .field("lit", &TailLamps::lit, engine::kRequired)
          .field("brake", &TailLamps::brake, engine::kRequired)
          .field("showing", &TailLamps::showing)
          .build();
  return info;
}

bool TailLamps::night() const {
  const engine::Ref<engine::Material>& sky = engine::world().sky;
  // An empty sky matches nothing, so an empty entry in the list cannot turn the lamps on.
  for (const engine::Ref<engine::Material>& s : nightSkies)
    if (!sky.empty() && s == sky) return true;
  return false;
}

void TailLamps::lateUpdate() {
  const vehicle::Vehicle* bus = object().getComponent<vehicle::Vehicle>().tryGet();
  const engine::GameObject* front = headlamps.tryGet();
  const engine::Ref<engine::Material>* want = &dark;
  const char* name = "dark";
  // Braking is tested first, so at night the lamps go from lit to brake and back to lit on
  // release.
  if (bus && bus->braking()) {
    want = &brake, name = "brake";
  } else if ((front && front->activeInHierarchy()) || night()) {
    want = &lit, name = "lit";
  }
  if (showing == name) return;  // a material is only set when the look changes
  showing = name;
  for (const engine::Ref<engine::MeshRenderer>& lamp : lamps) lamp->material = *want;
}

void TailLamps::burnOut(const engine::Ref<engine::Material>& charred) {
  // The charred look has no name of its own, so scripts read a wreck's lamps as dark.
  showing = "dark";
  for (const engine::Ref<engine::MeshRenderer>& lamp : lamps) lamp->material = charred;
  setEnabled(false);
}

}  // namespace game
