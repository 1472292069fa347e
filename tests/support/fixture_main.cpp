// The game binary with one more behaviour, Gadget, that the scenario runner's
// own tests drive on small fixture scenes.
#include <string>

#include "app/run_main.h"
#include "engine/behaviour.h"
#include "engine/components/audio_source.h"
#include "engine/list.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/reflection.h"
#include "engine/runtime.h"
#include "platform/desktop/desktop.h"

namespace fixture {

// A behaviour with one of each kind of field, operation and hook.
class Gadget : public engine::Behaviour {
  ENGINE_COMPONENT(Gadget)
 public:
  // Shared by all gadgets, while count belongs to one: after one Add on each of two gadgets, total
  // is 2 and each count is 1.
  static inline int total = 0;
  // Points at the gadget that awoke last, since each awake overwrites it.
  static inline engine::Ref<Gadget> Instance{"Gadget.Instance"};

  int count = 0;
  float speed = 1;
  bool done = false;
  std::string label;
  std::string lastCommand;
  // Starts as a word of its own, so a script can tell that no trigger event has come yet.
  std::string lastTrigger = "none";
  std::string lastContact = "none";
  int backPresses = 0;
  float throttleSeen = 0;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::AudioSource> sound;
  engine::List<engine::Ref<engine::GameObject>> items;

  void awake() override { Instance = engine::refTo(*this); }
  void update() override {
    // Counts the updates in which the flag is set, so a flag that stayed set for three updates
    // would add 3.
    if (engine::input().backDown) ++backPresses;
    throttleSeen = engine::input().throttle;
  }
  // Enter and exit write the same field, so it keeps only the latest event: an object named Gate
  // leaves "Gate" on entering and "left Gate" on leaving. The contact hooks work the same way on
  // lastContact.
  void onTriggerEnter(const engine::Collision& c) override { lastTrigger = c.other->name(); }
  void onTriggerExit(const engine::Collision& c) override {
    lastTrigger = "left " + c.other->name();
  }
  void onContactEnter(const engine::Collision& c) override { lastContact = c.other->name(); }
  void onContactExit(const engine::Collision& c) override {
    lastContact = "left " + c.other->name();
  }

  void Add() {
    ++count;
    ++total;
  }
  void Command(const std::string& value) { lastCommand = value; }
  void SetSpeed(float value) { speed = value; }
  // Does not clear done, so on a second run of the same gadget done is already true before the
  // wait ends.
  void StartTimer() { startRoutine("Timer", Timer()); }
  // The label shows how far the call got: if using target throws, it stays "before"; only a normal
  // return from setActive lets it become "after".
  void Break() {
    label = "before";
    target->setActive(false);
    label = "after";
  }
  void PlaySound() { sound->play(); }

 private:
  // A coroutine: it gives up control at the wait and sets done only when it is resumed.
  engine::Routine Timer() {
    co_await engine::wait(2.0);
    done = true;
  }
};

// Ties each name that scenes and scripts use to a member. A new field or method has to be listed
// here as well before it can be reached by name. The table is built on the first call and the same
// object is returned from then on.
const engine::ClassInfo& Gadget::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<Gadget, engine::Behaviour>("Gadget")
                                            .staticField("total", &Gadget::total)
                                            .staticField("Instance", &Gadget::Instance)
                                            .field("count", &Gadget::count)
                                            .field("speed", &Gadget::speed)
                                            .field("done", &Gadget::done)
                                            .field("label", &Gadget::label)
                                            .field("lastCommand", &Gadget::lastCommand)
                                            .field("lastTrigger", &Gadget::lastTrigger)
                                            .field("lastContact", &Gadget::lastContact)
                                            .field("backPresses", &Gadget::backPresses)
                                            .field("throttleSeen", &Gadget::throttleSeen)
                                            .field("target", &Gadget::target)
                                            .field("sound", &Gadget::sound)
                                            .field("items", &Gadget::items)
                                            .method("Add", &Gadget::Add)
                                            .method("Command", &Gadget::Command)
                                            .method("SetSpeed", &Gadget::SetSpeed)
                                            .method("StartTimer", &Gadget::StartTimer)
                                            .method("Break", &Gadget::Break)
                                            .method("PlaySound", &Gadget::PlaySound)
                                            .build();
  return info;
}

}  // namespace fixture

int main(int argc, char** argv) {
  // Added before runMain takes over, so the class is already known when a scene that names Gadget
  // is loaded.
  engine::ClassRegistry::get().add(fixture::Gadget::staticClass());
  return app::runMain(argc, argv, platform::desktopPlatform());
}
