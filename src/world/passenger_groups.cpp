/*
 * Chooses which lists of passengers start walking, from the level number and, on level 6, the
 * count of door openings. Boarding and drop-off share groupsOf() for the choice and releaseGroup()
 * for the release, which switches on each figure's animator and Passenger component. From there
 * Passenger moves the figure by itself.
 */
#include "world/passenger_groups.h"

#include "engine/components/animator.h"
#include "frontend/main_menu.h"
#include "level/game_manager.h"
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

// Each entry must refer to a figure that has both an Animator and a Passenger. pick() is not
// called here because Passenger::start() does so.
void releaseGroup(const PassengerGroup& group) {
  for (long i = 0; i < group.size(); ++i) {
    engine::GameObject& figure = *group[i];
    figure.component<engine::Animator>().enabled = true;
    figure.component<Passenger>().setEnabled(true);
  }
}

namespace {
// Which of a level's two passenger groups it uses; level 6 uses both, by stop.
enum class Groups { First, Second, Both, None };

// A level outside 1 to 10 gives None, for which both callers release nobody.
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

void PassenegrMovement::Activation() {
  switch (groupsOf(MainMenu::levelNo)) {
    case Groups::First:
      releaseGroup(PassengerActive);
      break;
    case Groups::Second:
      releaseGroup(PassengerActiveL5);
      break;
    case Groups::Both: {
      // The first opening releases one group and the second the other; any other count releases
      // nobody. The counter must therefore already include the current opening when this runs.
      int opened = GameManager::Instance->DoorOpenCounter;
      if (opened == 1)
        releaseGroup(PassengerActive);
      else if (opened == 2)
        releaseGroup(PassengerActiveL5);
      break;
    }
    case Groups::None:
      break;
  }
}

void PassengerDropControl::DropPassengerActivation() {
  switch (groupsOf(MainMenu::levelNo)) {
    case Groups::First:
      releaseGroup(PassengerDrop);
      break;
    case Groups::Second:
      releaseGroup(PassengerDropL5);
      break;
    case Groups::Both:
      // Counts 1 and 2 belong to boarding in Activation(), so the drop-off waits for the third
      // opening and then releases both groups together. A later count passes as well.
      if (GameManager::Instance->DoorOpenCounter >= 3) {
        releaseGroup(PassengerDrop);
        releaseGroup(PassengerDropL5);
      }
      break;
    case Groups::None:
      break;
  }
}

}  // namespace game
