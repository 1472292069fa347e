#pragma once

#include "engine/behaviour.h"
#include "engine/components/text.h"
#include "engine/object.h"

namespace game {

// The ending after the last level: the view over the route's end, the stars
// of all ten levels added up and their best times (each level's row is its
// own record badge), and the way back to the menu.
class Finale : public engine::Behaviour {
  ENGINE_COMPONENT(Finale)
 public:
  engine::Ref<engine::GameObject> view;  // the camera over the finish
  engine::Ref<engine::Text> total;

  void onEnable() override;
  // Back to the menu: the ending makes way for the level's cover and
  // loading screen, which lie under it.
  void Menu();
};

}  // namespace game
