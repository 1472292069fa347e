#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/drive_axes.h"
#include "engine/input/input_event.h"
#include "engine/input/key_map.h"
#include "engine/math.h"

namespace engine {

// A pointer on the screen: the mouse (id 0) or a finger.
struct Pointer {
  int id = 0;
  Vec2 position;
  bool down = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
};

// What the player last used to play: the game shows its help for that one.
enum class InputDevice { None, Keyboard, Mouse, Touch, Gamepad };

// The player's input as the game reads it this frame. Backends feed it
// events; at the start of a frame the driving values are made from every
// source at once, so a key, a pad, the on-screen pedal and a script's `hold`
// all drive the same way.
class Input {
 public:
  // What the game reads.
  bool backDown = false;  // the back key went down this frame
  float throttle = 0;
  float brake = 0;
  float steer = 0;
  float accelerator = 0;
  float gear = 0;

  // Sources other than keys.
  DriveAxes held;   // a script's `hold`, kept until changed
  DriveAxes touch;  // the on-screen driving controls, as they are held
  DriveAxes pad;

  void apply(const InputEvent& e);
  // Makes this frame's driving values from the keys and the sources above.
  void beginFrame();
  // Forgets what happened only this frame (keys and pointers that went down).
  void endFrame();

  // Keys by the names the game listens to, after the player's own keys
  // (see KeyMap): a key rebound to drive reads as "Up".
  bool keyDown(std::string_view key) const;
  // The key went down this frame.
  bool keyPressed(std::string_view key) const;
  // The keyboard's keys that went down this frame, by the keyboard's own
  // names and before the player's bindings: what a "press a key" waits for.
  const std::vector<std::string>& typed() const { return typed_; }
  KeyMap& keyMap() { return keyMap_; }
  const KeyMap& keyMap() const { return keyMap_; }
  const std::vector<Pointer>& pointers() const { return pointers_; }
  bool focused() const { return focused_; }
  // A key (the back key too), a pad's button, the mouse or a finger went
  // down this frame.
  bool anyPressed() const;
  // The device of the last key, button, click, tap or pad push; None before any.
  InputDevice lastDevice() const { return lastDevice_; }
  // Every event applied from now on is also added to journal (null: none),
  // so a recording sees exactly what reached the game from any device.
  void setJournal(std::vector<InputEvent>* journal) { journal_ = journal; }

 private:
  // A key held down: where it came from (a keyboard key or a pad's button)
  // and the key the game saw, kept so that its release lets go of the same
  // one even when the bindings changed meanwhile.
  struct HeldKey {
    std::string source;
    bool pad = false;
    std::string key;
  };

  Pointer& pointer(int id);
  void keyWentDown(const InputEvent& e);
  void keyWentUp(const InputEvent& e);

  std::vector<HeldKey> held_;
  std::vector<std::string> keysPressed_;
  std::vector<std::string> typed_;
  KeyMap keyMap_;
  std::vector<Pointer> pointers_;
  bool focused_ = true;
  InputDevice lastDevice_ = InputDevice::None;
  std::vector<InputEvent>* journal_ = nullptr;
};

}  // namespace engine
