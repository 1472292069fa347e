#pragma once

#include "engine/behaviour.h"
#include "engine/components/light.h"
#include "engine/components/mesh_renderer.h"
#include "engine/list.h"
#include "engine/math.h"
#include "engine/object.h"

namespace game {

// Scenery that flashes red and white while the bus touches it.
class MaterialChange : public engine::Behaviour {
  ENGINE_COMPONENT(MaterialChange)
 public:
  static inline engine::Ref<MaterialChange> Instance{"MaterialChange.Instance"};
  engine::Ref<engine::MeshRenderer> rend;

  void start() override;
  void onContactEnter(const engine::Collision& c) override;
  void onContactExit(const engine::Collision& c) override;

 private:
  engine::Routine ColorRed();
  engine::Routine ColorWhite();
  engine::Routine DefaultColor();
  void paint(engine::Color c);
};

// A surface whose texture scrolls along at a steady speed.
class MovingTextures : public engine::Behaviour {
  ENGINE_COMPONENT(MovingTextures)
 public:
  float speed = 0;
  void update() override;
};

// Scenery that spins about its own axes.
class ObjectRotation : public engine::Behaviour {
  ENGINE_COMPONENT(ObjectRotation)
 public:
  static inline engine::Ref<ObjectRotation> Instance{"ObjectRotation.Instance"};
  float speed = 0;
  bool x = false;
  bool y = false;
  bool z = false;

  void start() override { Instance = engine::refTo(*this); }
  void update() override;
};

// A camera (or anything) that circles its target at its own height, looking at it.
class CamRotate : public engine::Behaviour {
  ENGINE_COMPONENT(CamRotate)
 public:
  engine::Ref<engine::GameObject> target;
  float distance = 3;
  void lateUpdate() override;
};

// A light that follows the life of the particle effect it belongs to: on while
// the particles live, dimming and tinting over their lifetime.
class EffectLight : public engine::Behaviour {
  ENGINE_COMPONENT(EffectLight)
 public:
  float duration = -1;
  bool looping = false;
  float delay = -1;
  float lifetime = -1;
  // Keys (normalised time, factor), in time order.
  engine::List<engine::Vec2> intensityOverLifetime{engine::Vec2{0, 1}, engine::Vec2{1, 0}};
  // Colours spread evenly over the normalised lifetime.
  engine::List<engine::Color> colorOverLifetime{engine::Color{1, 1, 1, 1}};
  float startTime = 0;
  float originalIntensity = 0;
  engine::Color originalColor{0, 0, 0, 0};
  engine::Ref<engine::Light> targetLight;

  void awake() override { UpdateSettings(); }
  void onEnable() override;
  void update() override;
  void UpdateSettings();
};

// Sets the frame rate to the platform's own when the scene starts.
class DisableVSync : public engine::Behaviour {
  ENGINE_COMPONENT(DisableVSync)
 public:
  void start() override;
};

}  // namespace game
