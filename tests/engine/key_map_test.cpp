// The player's own keys at the input layer: a rebound key stands for the key
// the game listens to, the key it replaced goes quiet, and what a prompt
// shows follows the bindings and the device in use.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/key_prompt.h"
#include "engine/input/pad_buttons.h"

namespace {

using engine::Input;
using engine::InputEvent;

InputEvent key(InputEvent::Type type, const char* name, bool pad = false) {
  InputEvent e;
  e.type = type;
  e.key = name;
  e.fromPad = pad;
  return e;
}

// Drive moved from Up to I, P standing for the back key, W bound to itself;
// every other key is bound to nothing and acts as itself.
Input reboundInput() {
  Input in;
  in.keyMap().set({{"Up", "I"}, {"Escape", "P"}, {"W", "W"}});
  return in;
}

TEST(KeyMap, TranslatesKeysAsTheyGoDownAndKeepsTheRest) {
  struct Case {
    const char* pressed;
    bool pad;
    const char* reads;  // the key the game sees held; null for none
    float throttle;
  } cases[] = {
      {"I", false, "Up", 1},           // the rebound key drives
      {"Up", false, nullptr, 0},       // the key it replaced does nothing now
      {"W", false, "W", 1},            // bound to itself
      {"H", false, "H", 0},            // never bound: itself
      {"P", false, "Escape", 0},       // a key for the back key
      {"Escape", false, "Escape", 0},  // the back key itself stays
      {"Return", true, "Return", 0},   // a pad's button names its key already
      {"Up", true, "Up", 1},
  };
  for (const Case& c : cases) {
    Input in = reboundInput();
    in.apply(key(InputEvent::Type::KeyDown, c.pressed, c.pad));
    in.beginFrame();
    SCOPED_TRACE(std::string(c.pressed) + (c.pad ? " from a pad" : ""));
    if (c.reads) {
      EXPECT_TRUE(in.keyDown(c.reads));
      EXPECT_TRUE(in.keyPressed(c.reads));
    }
    if (!c.reads || std::string(c.reads) != c.pressed) {
      EXPECT_FALSE(in.keyDown(c.pressed));
    }
    EXPECT_EQ(in.throttle, c.throttle);
    EXPECT_TRUE(in.anyPressed()) << "every key is a press, bound or not";
    EXPECT_EQ(in.backDown, c.reads && std::string(c.reads) == "Escape");
    // What a "press a key" waits for is the keyboard's own key.
    EXPECT_EQ(in.typed().size(), c.pad ? 0u : 1u);
    if (!c.pad) {
      EXPECT_EQ(in.typed().front(), c.pressed);
    }
  }
}

TEST(KeyMap, ReleaseLetsGoOfWhatTheKeyPressedEvenWhenTheBindingsChanged) {
  Input in = reboundInput();
  in.apply(key(InputEvent::Type::KeyDown, "I"));
  in.keyMap().clear();  // the player resets while holding the key
  in.beginFrame();
  EXPECT_TRUE(in.keyDown("Up"));
  in.endFrame();
  in.apply(key(InputEvent::Type::KeyUp, "I"));
  in.beginFrame();
  EXPECT_FALSE(in.keyDown("Up"));
  EXPECT_FALSE(in.keyDown("I"));
  EXPECT_EQ(in.throttle, 0);

  // A key and a pad's button on the same key: letting one go keeps the other.
  in.apply(key(InputEvent::Type::KeyDown, "C"));
  in.apply(key(InputEvent::Type::KeyDown, "C", true));
  in.apply(key(InputEvent::Type::KeyUp, "C"));
  EXPECT_TRUE(in.keyDown("C"));
  in.apply(key(InputEvent::Type::KeyUp, "C", true));
  EXPECT_FALSE(in.keyDown("C"));
}

TEST(KeyMap, BackKeyCannotBeBoundAway) {
  engine::KeyMap map;
  map.set({{"H", "Escape"}});
  EXPECT_EQ(map.translate("Escape"), "Escape");
  EXPECT_EQ(map.keyFor("H"), "H");
  const unsigned before = map.version();
  map.set({{"Up", "I"}, {"Down", "I"}});
  EXPECT_NE(map.version(), before);
  EXPECT_EQ(map.translate("I"), "Down") << "the later binding of a key wins";
  EXPECT_EQ(map.keyFor("Up"), "I");
}

TEST(KeyPrompt, NamesTheBoundKeyOrThePadsButton) {
  Input in = reboundInput();
  struct Case {
    const char* text;
    const char* keyboard;
    const char* pad;
  } cases[] = {
      {"{Up}: drive", "I: drive", "I: drive"},  // no button stands for driving
      {"{Return}: confirm", "Return: confirm", "A: confirm"},
      {"Esc or {Escape}: pause", "Esc or P: pause", "Esc or B: pause"},
      {"{C} {H} {Left}", "C H \u2190", "Y X \u2190"},
      {"{Left Shift}", "L Shift", "L Shift"},
      {"{Keypad 7}", "Num 7", "Num 7"},
      {"a {brace left open", "a {brace left open", "a {brace left open"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::keyPrompt(c.text, in), c.keyboard) << c.text;
  in.apply(key(InputEvent::Type::KeyDown, "Return", true));
  for (const Case& c : cases) EXPECT_EQ(engine::keyPrompt(c.text, in), c.pad) << c.text;
  in.apply(key(InputEvent::Type::KeyDown, "W"));
  EXPECT_EQ(engine::keyPrompt("{Return}", in), "Return") << "keys again once a key is used";
}

TEST(PadButtons, EachButtonStandsForOneKeyAndPromptsPreferTheFirst) {
  EXPECT_STREQ(engine::padKeyOf("A"), "Return");
  EXPECT_STREQ(engine::padKeyOf("Start"), "Escape");
  EXPECT_EQ(engine::padKeyOf("Z"), nullptr);
  EXPECT_STREQ(engine::padButtonFor("Escape"), "B");
  EXPECT_EQ(engine::padButtonFor("Up"), nullptr);
}

}  // namespace
