/*
 * Chooses which figures board or leave, sets them walking, counts those on the bus and keeps
 * seated riders in place. MainMenu::levelNo picks the group through groupsOf, and on level 6
 * GameManager's DoorOpenCounter also decides. PassenegrMovement::release starts the walk and
 * records each figure with its seat. Once the figure's Passenger component has destroyed itself on
 * arrival, lateUpdate keeps putting the figure back on that seat. PassengerDropControl::release
 * only starts the walk.
 */
#include "world/passenger_groups.h"

#include <cmath>

#include "engine/components/animator.h"
#include "engine/components/box_collider.h"
#include "frontend/main_menu.h"
#include "level/game_manager.h"
#include "packages/vehicle/vehicle.h"
#include "world/passenger.h"

namespace game {

const engine::ClassInfo& PassenegrMovement::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<PassenegrMovement, engine::Behaviour>("PassenegrMovement")
          .staticField("Instance", &PassenegrMovement::Instance)
          .field("PassengerActive", &PassenegrMovement::PassengerActive)
          .field("PassengerActiveL5", &PassenegrMovement::PassengerActiveL5)
          .method("Activation", &PassenegrMovement::Activation)
          .build();
  return info;
}

const engine::ClassInfo& PassengerDropControl::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<PassengerDropControl, engine::Behaviour>("PassengerDropControl")
          .staticField("Instance", &PassengerDropControl::Instance)
          .field("PassengerDrop", &PassengerDropControl::PassengerDrop)
          .field("PassengerDropL5", &PassengerDropControl::PassengerDropL5)
          .method("DropPassengerActivation", &PassengerDropControl::DropPassengerActivation)
          .build();
  return info;
}

void releaseGroup(const PassengerGroup& group) {
  for (long i = 0; i < group.size(); ++i) {
    engine::GameObject& figure = *group[i];
    figure.component<engine::Animator>().enabled = true;
    figure.component<Passenger>().setEnabled(true);
  }
}

int aboardOf(std::initializer_list<const PassengerGroup*> groups) {
  const engine::GameObject* bus = vehicle::findPlayerVehicle();
  const engine::BoxCollider* box =
      bus ? bus->getComponent<engine::BoxCollider>().tryGet() : nullptr;
  // Without a bus, or with a bus that has no box collider, nobody counts as aboard.
  if (!box) return 0;
  const engine::Quat toBus = bus->rotation().inverse();
  int n = 0;
  for (const PassengerGroup* group : groups) {
    if (!group) continue;
    for (const engine::Ref<engine::GameObject>& figure : *group) {
      const engine::GameObject* f = figure.tryGet();
      if (!f || !f->activeInHierarchy()) continue;
      // The offset is turned into the bus's own axes, so the test holds whichever way the bus
      // faces. Height is left out. With a box 2.5 wide centred on 0, a figure 1.2 to the side
      // counts and one at 1.3 does not.
      engine::Vec3 p = toBus.rotate(f->position() - bus->position()) - box->center;
      n += std::fabs(p.x) <= box->size.x / 2 && std::fabs(p.z) <= box->size.z / 2;
    }
  }
  return n;
}

namespace {
// Which of a level's two passenger groups it uses; level 6 uses both, by stop.
enum class Groups { First, Second, Both, None };

Groups groupsOf(int level) {
  switch (level) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 8:
    case 9:
      return Groups::First;
    case 5:
    case 7:
    case 10:
      return Groups::Second;
    case 6:
      return Groups::Both;
    default:
      return Groups::None;
  }
}
}  // namespace

PassengerGroup PassenegrMovement::boarding() const {
  switch (groupsOf(MainMenu::levelNo)) {
    case Groups::First:
      return PassengerActive;
    case Groups::Second:
      return PassengerActiveL5;
    case Groups::Both: {
      // The counter must already include the present opening: 1 gives the first group, 2 the
      // second, and any other value releases nobody.
      int opened = GameManager::Instance->DoorOpenCounter;
      if (opened == 1) return PassengerActive;
      if (opened == 2) return PassengerActiveL5;
      return {};
    }
    case Groups::None:
      break;
  }
  return {};
}

// Goes by level alone, not by the door counter, so on level 6 groups of 4 and 3 give 7 from the
// start. Levels 1, 2 and 8 give 0 although boarding still returns PassengerActive for them.
int PassenegrMovement::toCollect() const {
  const int level = MainMenu::levelNo;
  // Their stops move the marker on and hold nobody.
  if (level == 1 || level == 2 || level == 8) return 0;
  switch (groupsOf(level)) {
    case Groups::First:
      return int(PassengerActive.size());
    case Groups::Second:
      return int(PassengerActiveL5.size());
    case Groups::Both:
      return int(PassengerActive.size() + PassengerActiveL5.size());
    case Groups::None:
      break;
  }
  return 0;
}

PassengerGroup PassenegrMovement::release() {
  PassengerGroup group = boarding();
  releaseGroup(group);
  // The seat is noted now because the Passenger component that holds it destroys itself when the
  // walk ends.
  for (const engine::Ref<engine::GameObject>& figure : group)
    riding_.push_back({figure, figure->component<Passenger>().Passenger_Point});
  return group;
}

void PassenegrMovement::lateUpdate() {
  for (const Seated& rider : riding_) {
    engine::GameObject* figure = rider.figure.tryGet();
    const engine::GameObject* seat = rider.seat.tryGet();
    // A rider who is hidden is skipped but stays in the list, so a figure shown again is seated
    // again.
    if (!figure || !seat || !figure->activeInHierarchy()) continue;
    // Still on its way in: the walk moves it.
    if (figure->getComponent<Passenger>().tryGet()) continue;
    figure->placeAt(*seat);
  }
}

PassengerGroup PassengerDropControl::leaving() const {
  switch (groupsOf(MainMenu::levelNo)) {
    case Groups::First:
      return PassengerDrop;
    case Groups::Second:
      return PassengerDropL5;
    case Groups::Both: {
      // Level 6 drops nobody before the third opening; from then on both groups leave together,
      // PassengerDrop's figures first.
      if (GameManager::Instance->DoorOpenCounter < 3) return {};
      PassengerGroup both = PassengerDrop;
      for (const engine::Ref<engine::GameObject>& figure : PassengerDropL5) both.push_back(figure);
      return both;
    }
    case Groups::None:
      break;
  }
  return {};
}

PassengerGroup PassengerDropControl::release() {
  PassengerGroup group = leaving();
  releaseGroup(group);
  return group;
}

}  // namespace game
