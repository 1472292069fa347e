#include "level/riders_on_board.h"

#include <cmath>
#include <string>

#include "engine/components/box_collider.h"
#include "packages/vehicle/vehicle.h"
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

namespace {

// Within the bus's outline seen from above: through the door and inside.
bool inside(const engine::GameObject& figure, const engine::GameObject& bus,
            const engine::BoxCollider& box) {
  engine::Vec3 p = bus.rotation().inverse().rotate(figure.position() - bus.position()) - box.center;
  return std::fabs(p.x) <= box.size.x / 2 && std::fabs(p.z) <= box.size.z / 2;
}

int countInside(const PassengerGroup& group, const engine::GameObject& bus,
                const engine::BoxCollider& box) {
  int n = 0;
  for (const engine::Ref<engine::GameObject>& figure : group)
    if (const engine::GameObject* f = figure.tryGet())
      n += f->activeInHierarchy() && inside(*f, bus, box);
  return n;
}

}  // namespace

// The riders who board and those who leave at the finish are different
// figures (the boarders are put away as the finish begins and the leavers
// shown in their seats' place), so both are counted, each only while shown.
int RidersOnBoard::aboard() const {
  const engine::GameObject* bus = vehicle::findPlayerVehicle();
  const engine::BoxCollider* box =
      bus ? bus->getComponent<engine::BoxCollider>().tryGet() : nullptr;
  if (!box) return 0;
  int n = 0;
  if (const PassenegrMovement* on = PassenegrMovement::Instance.tryGet())
    n += countInside(on->PassengerActive, *bus, *box) +
         countInside(on->PassengerActiveL5, *bus, *box);
  if (const PassengerDropControl* off = PassengerDropControl::Instance.tryGet())
    n +=
        countInside(off->PassengerDrop, *bus, *box) + countInside(off->PassengerDropL5, *bus, *box);
  return n;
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
