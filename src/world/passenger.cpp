#include "world/passenger.h"

#include "engine/components/animator.h"
#include "engine/runtime.h"

namespace game {

namespace {
constexpr float kArrived = 0.2f;  // metres: close enough to a waypoint
}

const engine::ClassInfo& Passenger::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<Passenger, engine::Behaviour>("Passenger")
          .field("points", &Passenger::points)
          .field("speed", &Passenger::speed)
          .field("counter", &Passenger::counter)
          .field("iswalk", &Passenger::iswalk)
          .field("destination", &Passenger::destination)
          .field("Passenger_Point", &Passenger::Passenger_Point)
          .method("pick", &Passenger::pick)
          .build();
  return info;
}

void Passenger::start() {
  // The list needs at least one point, as its first is read without a check.
  destination = points[0];
  pick();
  counter = 0;
}

void Passenger::pick() {
  object().component<engine::Animator>().setInt("male", 1);
  iswalk = true;
}

void Passenger::update() {
  engine::GameObject& figure = object();
  if (iswalk) {
    engine::Vec3 target = destination->position();
    engine::Vec3 gap = target - figure.position();
    float step = speed * engine::gameClock().deltaTime();
    float left = gap.length();
    figure.setPosition(left <= step ? target : figure.position() + gap * (step / left));
    // Upright, as a person walks: up the bus's step it faces where it goes,
    // not up at the step.
    engine::Vec3 facing = target - figure.position();
    facing.y = 0;
    if (facing.length() > 0) figure.setRotation(engine::Quat::lookAlong(facing));
  }
  // One waypoint a frame at the most.
  if (engine::distance(figure.position(), destination->position()) <= kArrived &&
      counter <= points.size() - 2) {
    destination = points[counter + 1];
    ++counter;
  }
  // The last waypoint ends the walk whenever the path comes near it.
  if (engine::distance(figure.position(), points[points.size() - 1]->position()) <= kArrived) {
    iswalk = false;
    figure.placeAt(*Passenger_Point);
    figure.component<engine::Animator>().setInt("male", 2);
    figure.world().destroy(*this);
  }
}

}  // namespace game
