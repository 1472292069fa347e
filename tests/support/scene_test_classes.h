#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components/box_collider.h"
#include "engine/components/material.h"
#include "engine/list.h"
#include "engine/object.h"

namespace scenetest {

// A behaviour with a field of each kind a scene can write, and handlers that
// note their calls; the scene fixtures of the loader's tests name it.
class TestDispatcher : public engine::Behaviour {
  ENGINE_COMPONENT(TestDispatcher)
 public:
  int seats = 0;
  float speed = 0;
  bool express = false;
  std::string route;
  engine::Vec2 offset;
  engine::Vec3 stop;
  engine::Color livery;
  engine::Ref<engine::GameObject> depot;
  engine::Ref<engine::BoxCollider> bay;
  engine::Ref<engine::Material> paint;
  engine::List<engine::Ref<engine::GameObject>> stops;
  engine::List<int> times;

  int seatsAtAwake = -1;
  std::vector<std::string> calls;

  void awake() override { seatsAtAwake = seats; }
  void Depart() { calls.push_back("Depart"); }
  void Announce(const std::string& what) { calls.push_back("Announce " + what); }
  void SetVolume(float v);
};

// A second behaviour that shares one handler name with TestDispatcher, to show
// which of two behaviours a handler reaches.
class TestClerk : public engine::Behaviour {
  ENGINE_COMPONENT(TestClerk)
 public:
  std::vector<std::string> calls;
  void Announce(const std::string& what) { calls.push_back("Announce " + what); }
};

// A behaviour with references it cannot do without (and one it can).
class TestGatekeeper : public engine::Behaviour {
  ENGINE_COMPONENT(TestGatekeeper)
 public:
  engine::Ref<engine::GameObject> openButton;  // required
  engine::Ref<engine::BoxCollider> barrier;    // required
  engine::Ref<engine::GameObject> sign;
};

// The engine's classes and these three, in the class registry.
void registerClasses();

}  // namespace scenetest
