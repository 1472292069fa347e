#include "world/collision_controls.h"

#include "frontend/main_menu.h"

namespace game {

const engine::ClassInfo& CollisionControls::staticClass() {
  using C = CollisionControls;
  static const engine::ClassInfo info =
      engine::ClassBuilder<C, engine::Behaviour>("CollisionControls")
          .staticField("Instance", &C::Instance)
          .field("Door", &C::Door)
          .field("Blast", &C::Blast)
          .field("Smoke", &C::Smoke)
          .field("WaterFall", &C::WaterFall)
          .field("FinshCam", &C::FinshCam)
          .field("Doorcam", &C::Doorcam)
          .field("Cam2", &C::Cam2)
          .field("Passenger1", &C::Passenger1)
          .field("PassengeRL5", &C::PassengeRL5)
          .field("WaterParticles", &C::WaterParticles)
          .field("DropPassenger1", &C::DropPassenger1)
          .field("DropPassengerL5", &C::DropPassengerL5)
          .field("Body", &C::Body)
          .field("door1", &C::door1)
          .field("door2", &C::door2)
          .field("Texture", &C::Texture)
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
  Body->material = chosen;
  door1->material = chosen;
  door2->material = chosen;
}

}  // namespace game
