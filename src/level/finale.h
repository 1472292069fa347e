#pragma once

#include "engine/behaviour.h"
#include "engine/components/text.h"
#include "engine/list.h"
#include "engine/object.h"
#include "level/parked_bus.h"

namespace game {

// The ending after the last level: the view over the route's end with the
// bus standing at the finish, the stars of all ten levels added up and their
// best times (each level's row is its own record badge), and the way back to
// the menu.
class Finale : public engine::Behaviour {
  ENGINE_COMPONENT(Finale)
 public:
  engine::Ref<engine::GameObject> view;  // the camera over the finish
  engine::Ref<engine::Text> total;
  // The level's HUD, hidden while the ending is up: it would show through.
  engine::List<engine::Ref<engine::GameObject>> hud;

  void onEnable() override;
  // Whatever the ending hid or parked is as it was again.
  void onDisable() override;
  // Back to the menu: the ending makes way for the level's cover and
  // loading screen, which lie under it.
  void Menu();

 private:
  void writeTotal();

  ParkedBus bus_;
  // Each HUD root the ending hid, to be shown again; one hidden already
  // stays so.
  std::vector<engine::Ref<engine::GameObject>> hidden_;
};

}  // namespace game
