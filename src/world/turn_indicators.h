#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/components/audio_source.h"
#include "engine/components/image.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/list.h"
#include "engine/math.h"
#include "engine/object.h"

namespace game {

// The bus's turn indicators: one side's amber lamps blink, with the relay's
// tick at each flash and that side's HUD button lit, from a press of its
// button until it is pressed again, the other side is chosen, or the wheel
// comes back straight after a turn that way.
class TurnIndicators : public engine::Behaviour {
  ENGINE_COMPONENT(TurnIndicators)
 public:
  static constexpr int kLeft = -1, kNone = 0, kRight = 1;

  engine::List<engine::Ref<engine::MeshRenderer>> leftLamps{"TurnIndicators.leftLamps"};
  engine::List<engine::Ref<engine::MeshRenderer>> rightLamps{"TurnIndicators.rightLamps"};
  engine::Ref<engine::Material> dark{"TurnIndicators.dark"};
  engine::Ref<engine::Material> lit{"TurnIndicators.lit"};
  engine::Ref<engine::AudioSource> tick{"TurnIndicators.tick"};
  // The HUD's two buttons: the blinking side's wears litColor while its
  // lamps are on, and half of it while they are off.
  engine::Ref<engine::Image> leftButton{"TurnIndicators.leftButton"};
  engine::Ref<engine::Image> rightButton{"TurnIndicators.rightButton"};
  engine::Color litColor{1, 0.62, 0.1, 0.95};
  float blinksPerSecond = 1.5f;
  // The wheels' angle, degrees, that counts as a turn, and the one back
  // under which the wheel is straight again and the indicator goes off.
  float turnDegrees = 12;
  float straightDegrees = 3;
  // What the scripts read: the side blinking, whether its lamps are lit now,
  // and how many flashes the indicators have made.
  std::int32_t side = kNone;
  bool lampsOn = false;
  std::int32_t flashes = 0;

  void start() override;
  void lateUpdate() override;

  void Left() { choose(kLeft); }
  void Right() { choose(kRight); }
  void Off() { choose(kNone); }
  // A wreck's indicators are out for good, charred as the body is.
  void burnOut(const engine::Ref<engine::Material>& charred);

 private:
  // Pressing the blinking side again stops it; any other side starts afresh.
  void choose(int wanted);
  // The lamps lit or dark for this moment of the blink.
  void show(bool on);
  // The lamps and buttons as side and lampsOn say.
  void paint();
  // A flash starts: the relay ticks.
  void flash();
  void paintButton(const engine::Ref<engine::Image>& button, engine::Color idle, bool blinking,
                   bool on);
  void watchTheWheel();

  double phase_ = 0;  // seconds into the present blink
  bool turned_ = false;
  engine::Color leftIdle_, rightIdle_;
};

}  // namespace game
