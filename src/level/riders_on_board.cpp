#include "level/riders_on_board.h"

#include <string>

#include "world/passenger_groups.h"

namespace game {

const engine::ClassInfo& RidersOnBoard::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<RidersOnBoard, engine::Behaviour>("RidersOnBoard")
          .field("pill", &RidersOnBoard::pill, engine::kRequired)
          .field("count", &RidersOnBoard::count, engine::kRequired)
          .field("onBoard", &RidersOnBoard::onBoard)
          .field("toCollect", &RidersOnBoard::toCollect)
          .build();
  return info;
}

// The riders who board and those who leave at the finish are different
// figures (the boarders are put away as the finish begins and the leavers
// shown in their seats' place), so both are counted, each only while shown.
int RidersOnBoard::aboard() const {
  const PassenegrMovement* on = PassenegrMovement::Instance.tryGet();
  const PassengerDropControl* off = PassengerDropControl::Instance.tryGet();
  return aboardOf({on ? &on->PassengerActive : nullptr, on ? &on->PassengerActiveL5 : nullptr,
                   off ? &off->PassengerDrop : nullptr, off ? &off->PassengerDropL5 : nullptr});
}

void RidersOnBoard::lateUpdate() {
  const PassenegrMovement* stops = PassenegrMovement::Instance.tryGet();
  toCollect = stops ? stops->toCollect() : 0;
  onBoard = aboard();
  const bool show = toCollect > 0;
  if (pill->activeSelf() != show) pill->setActive(show);
  if (!show || (onBoard == shownOn_ && toCollect == shownOf_)) return;
  shownOn_ = onBoard;
  shownOf_ = toCollect;
  count->text = std::to_string(onBoard) + "/" + std::to_string(toCollect);
}

}  // namespace game
