#pragma once

#include "engine/behaviour.h"
#include "engine/components/material.h"
#include "engine/components/mesh_renderer.h"
#include "engine/object.h"
#include "world/crash_rules.h"

namespace game {

using engine::GameObject;
using engine::Ref;

// The player bus: its effects, cameras, passenger groups, door and body, the
// chosen vehicle's look, and what happens when it meets the world.
class CollisionControls : public engine::Behaviour {
  ENGINE_COMPONENT(CollisionControls)
 public:
  static inline Ref<CollisionControls> Instance{"CollisionControls.Instance"};

  Ref<GameObject> Door;
  Ref<GameObject> Blast;
  Ref<GameObject> Smoke;
  Ref<GameObject> WaterFall;
  Ref<GameObject> FinshCam;
  Ref<GameObject> Doorcam;
  Ref<GameObject> Cam2;
  // The driver's seat, looking out through the windscreen over the
  // dashboard: camera button 2 goes on to it from the second view.
  Ref<GameObject> CabCam;
  Ref<GameObject> Passenger1;
  Ref<GameObject> PassengeRL5;
  Ref<GameObject> WaterParticles;
  Ref<GameObject> DropPassenger1;
  Ref<GameObject> DropPassengerL5;
  Ref<engine::MeshRenderer> Body;
  Ref<engine::MeshRenderer> door1;
  Ref<engine::MeshRenderer> door2;
  Ref<engine::Material> Texture;
  Ref<engine::Material> mat1;
  Ref<engine::Material> mat2;
  Ref<engine::Material> mat3;

  void start() override;
  // Watches for the wrecks no single contact tells: a roll, a fall, the road left for good.
  void fixedUpdate() override;
  void onContactEnter(const engine::Collision& collision) override;
  // Every trigger the bus meets starts its own run of the trigger sequence.
  void onTriggerEnter(const engine::Collision& collision) override;

  // Gives the body and both doors the chosen vehicle's material.
  void SelectBus();
  // The check-post's ten seconds, then the barrier up and the bus handed back.
  engine::Routine BarrierDelay();

 private:
  engine::Routine Crash(engine::Collision cube);
  CrashRules crashRules_;
  OffRoadClock offRoad_;
  bool wrecked_ = false;  // the bus is on its side, fallen or stranded: told once
  engine::Routine Trigger(engine::Collision cool);
};

}  // namespace game
