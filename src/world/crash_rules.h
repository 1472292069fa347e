#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace game {

// When the bus is wrecked, as a driver sees it: its body striking the land
// (not its underside scraping over a hump, not its wheels on the grass), the
// bus on its side or its roof, a fall, or the bus driven off into the land
// and left there. Pure arithmetic on what the physics reports, so that the
// thresholds are tuned in one place.
struct CrashRules {
  // Body against the land: closing faster than this along the contact's
  // normal is a strike. Below it the bus leans on a bank and slides along.
  float strikeSpeed = 3.0f;  // metres per second
  // The land pushing the body straight up from below is the underside
  // scraping over a hump, a crash only when the bus lands that hard (a drop
  // off a ledge). A face more than about 20 degrees off the floor is a bank
  // or a slope the bus runs into.
  float underside = 0.94f;  // share of the contact normal along the bus's up
  float landingSpeed = 7.0f;
  // The bus's up tilted this far from the sky's is a bus on its side.
  float rolledUp = 0.45f;  // cosine of the tilt (about 63 degrees)
  // Falling this fast with no wheel on anything is a fall off the edge.
  float fallSpeed = 9.0f;
  // Most wheels off the road for this long: the bus has left it for good.
  float offRoadSeconds = 3.5f;

  // A body contact with the land; busRotation is the bus's pose as it met.
  bool strikes(const engine::Collision& contact, engine::Quat busRotation) const;
  bool rolledOver(engine::Quat busRotation) const;
  bool falling(bool anyWheelDown, engine::Vec3 velocity) const;
};

// Counts how long the bus has been off the road.
class OffRoadClock {
 public:
  // One physics step: onRoad is whether the bus stands on the road; a held
  // bus (parked by the game) is never counted.
  void step(bool onRoad, bool held, float seconds) {
    seconds_ = onRoad || held ? 0 : seconds_ + seconds;
  }
  float seconds() const { return seconds_; }

 private:
  float seconds_ = 0;
};

}  // namespace game
