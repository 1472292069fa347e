#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/components/text.h"
#include "engine/object.h"
#include "engine/reflection.h"

namespace game {

// The HUD's count of riders: how many are aboard the bus now of all the
// level's stops take on ("2/5"), counted as each steps in through the door
// and as each steps out at the finish. Shown only in levels that pick
// riders up.
class RidersOnBoard : public engine::Behaviour {
  ENGINE_COMPONENT(RidersOnBoard)
 public:
  engine::Ref<engine::GameObject> pill{"RidersOnBoard.pill"};
  engine::Ref<engine::Text> count{"RidersOnBoard.count"};
  // What the pill says, for the scripts.
  std::int32_t onBoard = 0;
  std::int32_t toCollect = 0;

  void lateUpdate() override;

 private:
  int aboard() const;
  int shownOn_ = -1, shownOf_ = -1;
};

}  // namespace game
