#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/components/material.h"
#include "engine/components/text.h"
#include "engine/object.h"
#include "packages/vehicle/route_guide.h"

namespace game {

// The way to the next stop: an arrow over the road ahead of the bus that
// points along the level's route, and how far the stop is along the road;
// both hidden while the game holds the bus and once the level is over.
class Guidance : public engine::Behaviour {
  ENGINE_COMPONENT(Guidance)
 public:
  static inline engine::Ref<Guidance> Instance{"Guidance.Instance"};

  // The distance's panel on the canvas, and its text.
  engine::Ref<engine::GameObject> label{"Guidance.label"};
  engine::Ref<engine::Text> distance{"Guidance.distance"};
  // The arrow in the world, and what its parts wear under a night sky, where
  // the day's colour would be lost in the dark.
  engine::Ref<engine::GameObject> arrow{"Guidance.arrow"};
  engine::Ref<engine::Material> nightMaterial{"Guidance.nightMaterial"};
  // The small map, put away with the rest once the level is over.
  engine::Ref<engine::GameObject> map{"Guidance.map"};
  float lead = 10;      // metres ahead of the bus along the route
  float height = 5.2f;  // metres over the road, clear of the bus's roof in the driving view
  float tilt = 55;      // degrees its tip is raised, so that the view from behind sees its face
  // From the driver's seat (the second view) it hangs lower and farther on,
  // where the windscreen shows it.
  float cabLead = 20;
  float cabHeight = 2.4f;

  void start() override;
  // Late, after the frame's routines: the outcome screens they show hide
  // the guidance in the same frame.
  void lateUpdate() override;

  // The level's route, and where the bus is along it; empty before both are there.
  const vehicle::RouteGuide& route() const { return guide_; }

 private:
  void show(bool on);
  void place(bool cab);

  vehicle::RouteGuide guide_;
  bool built_ = false;
  bool over_ = false;
  int shown_ = -1;         // the label's and arrow's state: -1 not yet set, 0 hidden, 1 shown
  long shownMetres_ = -1;  // what the text shows
};

}  // namespace game
