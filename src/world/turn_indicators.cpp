#include "world/turn_indicators.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime.h"
#include "packages/vehicle/vehicle.h"

namespace game {

const engine::ClassInfo& TurnIndicators::staticClass() {
  static const engine::ClassInfo info =
      engine::ClassBuilder<TurnIndicators, engine::Behaviour>("TurnIndicators")
          .field("leftLamps", &TurnIndicators::leftLamps)
          .field("rightLamps", &TurnIndicators::rightLamps)
          .field("dark", &TurnIndicators::dark, engine::kRequired)
          .field("lit", &TurnIndicators::lit, engine::kRequired)
          .field("tick", &TurnIndicators::tick)
          .field("leftButton", &TurnIndicators::leftButton)
          .field("rightButton", &TurnIndicators::rightButton)
          .field("litColor", &TurnIndicators::litColor)
          .field("blinksPerSecond", &TurnIndicators::blinksPerSecond)
          .field("turnDegrees", &TurnIndicators::turnDegrees)
          .field("straightDegrees", &TurnIndicators::straightDegrees)
          .field("side", &TurnIndicators::side)
          .field("lampsOn", &TurnIndicators::lampsOn)
          .field("flashes", &TurnIndicators::flashes)
          .method("Left", &TurnIndicators::Left)
          .method("Right", &TurnIndicators::Right)
          .method("Off", &TurnIndicators::Off)
          .build();
  return info;
}

void TurnIndicators::start() {
  if (const engine::Image* b = leftButton.tryGet()) leftIdle_ = b->color;
  if (const engine::Image* b = rightButton.tryGet()) rightIdle_ = b->color;
  // Whatever the scene says, the lamps start as the side says.
  lampsOn = side != kNone;
  paint();
}

void TurnIndicators::choose(int wanted) {
  side = wanted == side ? kNone : wanted;
  phase_ = 0;
  turned_ = false;
  // A new side starts with a flash; the lamps and buttons are painted
  // afresh even when the lamps were already on for the other side.
  lampsOn = side != kNone;
  paint();
  if (lampsOn) flash();
}

void TurnIndicators::lateUpdate() {
  if (side == kNone) return;
  watchTheWheel();
  if (side == kNone) return;
  // Real seconds, so that a stop's slow motion does not slow the relay;
  // a game held still holds it too.
  if (engine::gameClock().timeScale() > 0) phase_ += engine::gameClock().unscaledDeltaTime();
  const double period = 1.0 / std::max(blinksPerSecond, 0.1f);
  while (phase_ >= period) phase_ -= period;
  show(phase_ < period / 2);
}

// As a real one does: a turn the way it shows, then the wheel back straight,
// and it has done its job.
void TurnIndicators::watchTheWheel() {
  const engine::GameObject* bus = vehicle::findPlayerVehicle();
  const vehicle::Vehicle* v = bus ? bus->getComponent<vehicle::Vehicle>().tryGet() : nullptr;
  if (!v) return;
  float degrees = v->steering() * 57.29578f * float(side);  // positive: the way it shows
  if (degrees >= turnDegrees) turned_ = true;
  if (turned_ && degrees <= straightDegrees) {
    side = kNone;
    turned_ = false;
    lampsOn = false;
    paint();
  }
}

void TurnIndicators::show(bool on) {
  if (on == lampsOn) return;  // materials and colours change only with the look
  lampsOn = on;
  paint();
  if (on) flash();
}

void TurnIndicators::paint() {
  const bool on = lampsOn;
  for (const engine::Ref<engine::MeshRenderer>& lamp : leftLamps)
    lamp->material = on && side == kLeft ? lit : dark;
  for (const engine::Ref<engine::MeshRenderer>& lamp : rightLamps)
    lamp->material = on && side == kRight ? lit : dark;
  paintButton(leftButton, leftIdle_, side == kLeft, on);
  paintButton(rightButton, rightIdle_, side == kRight, on);
}

void TurnIndicators::flash() {
  ++flashes;
  if (engine::AudioSource* relay = tick.tryGet()) relay->play();
}

void TurnIndicators::paintButton(const engine::Ref<engine::Image>& button, engine::Color idle,
                                 bool blinking, bool on) {
  engine::Image* image = button.tryGet();
  if (!image) return;
  if (!blinking) {
    image->color = idle;
    return;
  }
  engine::Color c = litColor;
  if (!on) c.r *= 0.55f, c.g *= 0.55f, c.b *= 0.55f;
  image->color = c;
}

void TurnIndicators::burnOut(const engine::Ref<engine::Material>& charred) {
  side = kNone;
  lampsOn = false;
  paint();
  for (const engine::Ref<engine::MeshRenderer>& lamp : leftLamps) lamp->material = charred;
  for (const engine::Ref<engine::MeshRenderer>& lamp : rightLamps) lamp->material = charred;
  setEnabled(false);
}

}  // namespace game
