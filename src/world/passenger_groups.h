#pragma once

#include <initializer_list>
#include <vector>

#include "engine/behaviour.h"
#include "engine/list.h"
#include "engine/object.h"

namespace game {

using PassengerGroup = engine::List<engine::Ref<engine::GameObject>>;

// Sets a group of waiting passengers walking: each figure's animation, then
// its walk, in list order.
void releaseGroup(const PassengerGroup& group);

// How many of the groups' shown figures are aboard the player's bus: in
// through its door and inside its outline seen from above. The HUD and the
// door's wait both count riders this way, so that they never disagree. A
// null group counts none.
int aboardOf(std::initializer_list<const PassengerGroup*> groups);

// The boarding groups of the level's stops. Riders who have reached their
// seats are kept on them, so that they ride with the bus to the finish.
class PassenegrMovement : public engine::Behaviour {
  ENGINE_COMPONENT(PassenegrMovement)
 public:
  static inline engine::Ref<PassenegrMovement> Instance{"PassenegrMovement.Instance"};

  PassengerGroup PassengerActive;
  PassengerGroup PassengerActiveL5;

  void start() override { Instance = engine::refTo(*this); }
  // After the bus has moved in its physics steps and before it is drawn.
  void lateUpdate() override;
  // Releases the boarding group of the current level and stop.
  void Activation() { release(); }
  // The same, giving the group it released (empty when none).
  PassengerGroup release();
  // How many riders the stops of the level being played take on in all.
  int toCollect() const;

 private:
  PassengerGroup boarding() const;
  struct Seated {
    engine::Ref<engine::GameObject> figure;
    engine::Ref<engine::GameObject> seat;
  };
  std::vector<Seated> riding_;
};

// The drop-off groups at the level's finish.
class PassengerDropControl : public engine::Behaviour {
  ENGINE_COMPONENT(PassengerDropControl)
 public:
  static inline engine::Ref<PassengerDropControl> Instance{"PassengerDropControl.Instance"};

  PassengerGroup PassengerDrop;
  PassengerGroup PassengerDropL5;

  void start() override { Instance = engine::refTo(*this); }
  // Releases the drop-off groups of the current level.
  void DropPassengerActivation() { release(); }
  // The same, giving the figures it released (none when none).
  PassengerGroup release();

 private:
  PassengerGroup leaving() const;
};

}  // namespace game
