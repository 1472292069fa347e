#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components/audio_source.h"
#include "engine/components/text.h"
#include "engine/list.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/reflection.h"

namespace game {

// The controls panel of the settings: each of the player's keys on a cap;
// a click on one waits for the next key and keeps it at once (a key another
// action has swaps the two), Escape gives up the wait, and Reset puts every
// key back. Levels take the keys as they start; the menu at once.
class KeyBindingsPanel : public engine::Behaviour {
  ENGINE_COMPONENT(KeyBindingsPanel)
 public:
  // The caps' texts, in the order of state::kKeySlots.
  engine::List<engine::Ref<engine::Text>> keys;
  // One line under the caps: what to do, or what the last key did.
  engine::Ref<engine::Text> message;
  // The panel it opens from, shown again on the way back.
  engine::Ref<engine::GameObject> settings;
  engine::Ref<engine::AudioSource> tap;
  std::string hint = "Click a key, then press the key you want for it";
  // A cap's face (the button its text is on), and while it waits for a key.
  engine::Color keyColor{0.2f, 0.55f, 0.95f, 1};
  engine::Color waitingColor{1, 0.6f, 0.12f, 1};

  void start() override;
  void update() override;
  void Open();
  // Waits for the key of the slot with that id.
  void Rebind(const std::string& slot);
  void Reset();
  // Gives up a wait, or goes back to the settings.
  void Back();

 private:
  void bind(const std::string& key);
  void show();
  void say(const std::string& line);
  int waiting_ = -1;
};

}  // namespace game
