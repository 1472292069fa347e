/*
 * Feeds made-up events to the input and checks what a frame would read from it. The first two
 * tests work on a bare Input, where events are applied, beginFrame works out the values to read
 * and endFrame closes the frame's one-off presses. The other two inject events through the backend
 * of a running engine, so those take effect when the next frame polls.
 */
#include <gtest/gtest.h>

#include "test_engine.h"

namespace enginetest {
namespace {

using engine::InputEvent;

InputEvent key(InputEvent::Type t, const char* name) {
  InputEvent e;
  e.type = t;
  e.key = name;
  return e;
}

TEST(Input, KeysPadAndScriptDriveTheSameInputs) {
  engine::Input in;
  in.apply(key(InputEvent::Type::KeyDown, "W"));
  in.apply(key(InputEvent::Type::KeyDown, "Left"));
  // The sources add up: Left gives -1 and the held half gives +0.5, so steer reads -0.5.
  in.held.steer = 0.5f;  // a script holding the wheel half right
  in.beginFrame();
  EXPECT_EQ(in.throttle, 1);
  EXPECT_FLOAT_EQ(in.steer, -0.5f);
  EXPECT_EQ(in.brake, 0);
  in.endFrame();

  in.apply(key(InputEvent::Type::KeyUp, "W"));
  InputEvent pad;
  pad.type = InputEvent::Type::Axis;
  pad.key = "brake";
  pad.x = 3;  // out of range: clamped
  in.apply(pad);
  in.beginFrame();
  EXPECT_EQ(in.throttle, 0);
  EXPECT_EQ(in.brake, 1);
}

TEST(Input, TheLastDeviceIsTheOneLastPressedAndAnyPressLastsOneFrame) {
  // Pointer 0 counts as the mouse; the finger case uses 3.
  auto pointer = [](int id) {
    InputEvent e;
    e.type = InputEvent::Type::PointerDown;
    e.pointer = id;
    return e;
  };
  // A pad's button arrives as an ordinary KeyDown; fromPad alone sets it apart from the keyboard.
  auto padButton = [] {
    InputEvent e = key(InputEvent::Type::KeyDown, "Return");
    e.fromPad = true;
    return e;
  };
  auto axis = [](float x) {
    InputEvent e;
    e.type = InputEvent::Type::Axis;
    e.key = "steer";
    e.x = x;
    return e;
  };
  struct Case {
    const char* what;
    InputEvent event;
    engine::InputDevice device;
    bool pressed;
  } cases[] = {
      {"a key", key(InputEvent::Type::KeyDown, "W"), engine::InputDevice::Keyboard, true},
      {"the mouse", pointer(0), engine::InputDevice::Mouse, true},
      {"a finger", pointer(3), engine::InputDevice::Touch, true},
      {"a pad's button", padButton(), engine::InputDevice::Gamepad, true},
      {"a pad's stick pushed", axis(-0.6f), engine::InputDevice::Gamepad, false},
  };
  for (const Case& c : cases) {
    // A fresh Input for each case keeps one device from showing up as the last one in the next.
    engine::Input in;
    EXPECT_EQ(in.lastDevice(), engine::InputDevice::None);
    in.apply(c.event);
    in.beginFrame();
    EXPECT_EQ(in.lastDevice(), c.device) << c.what;
    EXPECT_EQ(in.anyPressed(), c.pressed) << c.what;
    in.endFrame();
    EXPECT_FALSE(in.anyPressed()) << c.what << ", a frame later";
    EXPECT_EQ(in.lastDevice(), c.device) << c.what << " is still the last one used";
  }

  // A stick at rest, or a key let go, says nothing of who is playing.
  engine::Input in;
  // The mouse press must survive both later events. A stick at 0.1 is too near rest to count,
  // while -0.6 did count above. No frame is begun, so the device is noted as soon as an event is
  // applied.
  in.apply(pointer(0));
  in.apply(axis(0.1f));
  in.apply(key(InputEvent::Type::KeyUp, "W"));
  EXPECT_EQ(in.lastDevice(), engine::InputDevice::Mouse);
}

TEST(Input, EscapeIsTheBackKeyForOneFrame) {
  TestEngine e;
  int seen = 0;
  Probe& p = e.spawn("P").addComponent<Probe>();
  // Counts the updates in which the back key reads as down, so a press lasting two frames would
  // give 2.
  p.onHook = [&](Probe&, const char* hook) {
    if (std::string(hook) == "update" && engine::input().backDown) ++seen;
  };
  e.frames(1);
  e.rt.inputBackend().inject(key(InputEvent::Type::KeyDown, "Escape"));
  e.frames(3);  // held down: the back key does not repeat
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(e.rt.input().keyDown("Escape"));
}

TEST(Input, LosingTheFocusHoldsTheWholeGame) {
  TestEngine e;
  e.frames(3);
  std::int64_t game = e.rt.clock().gameTicks();
  std::int64_t real = e.rt.realTicks();
  InputEvent lost;
  lost.type = InputEvent::Type::FocusLost;
  e.rt.inputBackend().inject(lost);
  e.frames(30);
  EXPECT_TRUE(e.rt.held());
  // Exact equality means that even the frame which takes in the lost focus adds no game time,
  // though real time goes on.
  EXPECT_EQ(e.rt.clock().gameTicks(), game);
  EXPECT_GT(e.rt.realTicks(), real);
  InputEvent back;
  back.type = InputEvent::Type::FocusGained;
  e.rt.inputBackend().inject(back);
  // One frame is enough: the frame that takes in the regained focus already moves game time.
  e.frames(1);
  EXPECT_FALSE(e.rt.held());
  EXPECT_GT(e.rt.clock().gameTicks(), game);
}

}  // namespace
}  // namespace enginetest
