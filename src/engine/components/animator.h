#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/clip.h"
#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {

class GameObject;

// An animation controller: the state it is in, the parameters that the game
// sets, and the clip that state plays on the object and its descendants. The
// clips and controllers themselves are the scene's.
class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  bool enabled = true;
  std::string state;       // last state played (or the entry state from the scene)
  std::string lastState;   // the one before it
  int plays = 0;           // calls of play()
  std::string controller;  // the scene's states and transitions, by name; none: one state
  std::string clip;        // without a controller: the clip the entry state plays

  // Goes to that state and plays its clip from the start.
  void play(std::string_view name);
  void setBool(std::string_view name, bool value);
  void setInt(std::string_view name, int value);
  bool getBool(std::string_view name) const;
  int getInt(std::string_view name) const;
  // The parameter's value for scripts: bool or int, none when never set.
  Value param(std::string_view name) const;

  // Moves the animation on by dt seconds of game time: takes a transition
  // whose conditions hold, poses the objects and calls the events passed.
  // The runtime's stepper calls it once a frame for enabled, active animators.
  void advance(double dt);
  // Seconds since the current state began.
  double stateTime() const { return elapsed_; }

 private:
  void enter(const std::string& name);
  bool conditionsHold(const StateTransition& t) const;
  bool takeTransition();
  void pose(float t);
  void fireEvents(double from, double to);

  std::vector<std::pair<std::string, bool>> bools_;
  std::vector<std::pair<std::string, int>> ints_;

  std::string playing_;  // the state whose clip is loaded
  bool restart_ = true;
  bool begun_ = false;  // the state has had its first step
  double elapsed_ = 0;
  std::uint32_t entries_ = 0;  // rises at every state change, so an event's call can end a pass
  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const Clip> clip_;
  std::vector<Ref<GameObject>> targets_;  // per track of the clip
};

}  // namespace engine
