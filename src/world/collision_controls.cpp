/*
 * Describes the player bus component to the engine's reflection and gives the bus the look of the
 * vehicle picked in the main menu. On start the component publishes itself as Instance, which
 * other code reaches it through, and then runs SelectBus once.
 */
#include "world/collision_controls.h"

#include "frontend/main_menu.h"

namespace game {

const engine::ClassInfo& CollisionControls::staticClass() {
  using C = CollisionControls;
  // Built on the first call and kept, so later calls return the same description.
  static const engine::ClassInfo info =
      engine::ClassBuilder<C, engine::Behaviour>("CollisionControls")
          .staticField("Instance", &C::Instance)
          .field("Door", &C::Door, engine::kRequired)
          .field("Blast", &C::Blast, engine::kRequired)
          .field("Smoke", &C::Smoke, engine::kRequired)
          .field("WaterFall", &C::WaterFall)
          .field("FinshCam", &C::FinshCam, engine::kRequired)
          .field("Doorcam", &C::Doorcam, engine::kRequired)
          .field("Cam2", &C::Cam2, engine::kRequired)
          .field("CabCam", &C::CabCam)
          .field("Passenger1", &C::Passenger1, engine::kRequired)
          .field("PassengeRL5", &C::PassengeRL5, engine::kRequired)
          .field("WaterParticles", &C::WaterParticles)
          .field("DropPassenger1", &C::DropPassenger1, engine::kRequired)
          .field("DropPassengerL5", &C::DropPassengerL5, engine::kRequired)
          .field("Body", &C::Body, engine::kRequired)
          .field("door1", &C::door1, engine::kRequired)
          .field("door2", &C::door2, engine::kRequired)
          .field("Texture", &C::Texture, engine::kRequired)
          .field("mat1", &C::mat1)
          .field("mat2", &C::mat2)
          .field("mat3", &C::mat3)
          .method("SelectBus", &C::SelectBus)
          .build();
  return info;
}

void CollisionControls::start() {
  Instance = engine::refTo(*this);
  SelectBus();
}

// The number is settled before any renderer is touched: carNumber 2 puts mat2 on all three parts,
// while 0 or 4 leaves early and changes none.
void CollisionControls::SelectBus() {
  Ref<engine::Material> chosen;
  switch (MainMenu::carNumber) {
    case 1:
      chosen = mat1;
      break;
    case 2:
      chosen = mat2;
      break;
    case 3:
      chosen = mat3;
      break;
    default:
      return;  // the bus keeps the scene's look
  }
  // Crash later puts Texture on Body, so running this again after a wreck would paint over it.
  Body->material = chosen;
  door1->material = chosen;
  door2->material = chosen;
}

}  // namespace game
