#pragma once

#include "engine/behaviour.h"
#include "engine/object.h"

namespace game {

// The level's finish: parks the bus and either completes the level or opens
// the passengers' drop-off.
class FinisLine : public engine::Behaviour {
  ENGINE_COMPONENT(FinisLine)
 public:
  engine::Ref<engine::GameObject> FinishLineParticles;
  engine::Ref<engine::GameObject> FinishBusPosition;
  static inline engine::Ref<FinisLine> Instance{"FinisLine.Instance"};

  void start() override { Instance = engine::refTo(*this); }
  void onTriggerEnter(const engine::Collision& collision) override;

 private:
  engine::Routine Finish(engine::Collision car);
};

}  // namespace game
