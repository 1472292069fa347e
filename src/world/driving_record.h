#pragma once

#include <deque>

#include "engine/behaviour.h"
#include "engine/object.h"

namespace game {

// What the bus did on the way that costs a run its third star: touching a
// traffic car, hitting the scenery (anything solid but the ground), and
// braking hard inside the bay of the stop it is heading for.
class DrivingRecord : public engine::Behaviour {
  ENGINE_COMPONENT(DrivingRecord)
 public:
  static inline engine::Ref<DrivingRecord> Instance{"DrivingRecord.Instance"};

  // Slowing faster than this (metres per second, each second, over the last
  // half second) in a stop's bay is a hard stop: the brake pressed full
  // slows the first bus by 5 to 7, an even drive easing in by about 2. Over
  // half a second, so that the last jolt of a bus coming to rest from a
  // crawl is no hard stop.
  float hardBrake = 4.5f;
  // The bay, around its green mark: how far the bus's middle may be from
  // the mark's, across the road and along it (metres). Along it, half the
  // mark and half the bus: the bay counts from the moment the bus's nose
  // is in it.
  float bayHalfWidth = 3;
  float bayHalfLength = 12;

  bool touchedCar = false;
  bool touchedScenery = false;
  bool hardBraked = false;
  // The hardest slowing measured in a bay so far, for tuning hardBrake.
  float hardest = 0;

  void awake() override { Instance = engine::refTo(*this); }
  void fixedUpdate() override;
  void onContactEnter(const engine::Collision& collision) override;

 private:
  bool inBay() const;
  // km/h at each physics step of the last half second the bus drove freely.
  std::deque<float> speeds_;
};

}  // namespace game
