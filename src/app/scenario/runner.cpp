/*
 * Plays a parsed scenario script against the game, one command after another: play awaits execute
 * for each, and execute either acts at once or suspends while frames go by. A true answer lets the
 * script go on and a false one ends it. Checks run through evaluate and then check, which keep the
 * passed and failed counts that decide the result. Each command resolves its paths with a new
 * Walker, while kept values, rules and the pointer's position carry over between commands.
 * runScenarioFile joins the two halves, making a Runner only once the script has been read and
 * parsed without error.
 */
#include "app/scenario/runner.h"

#include <cmath>
#include <sstream>

#include "app/game.h"
#include "app/scenario/compare.h"
#include "app/scenario/walker.h"
#include "engine/behaviour.h"
#include "engine/capped_file.h"
#include "engine/components/box_collider.h"
#include "engine/components/slider.h"
#include "engine/guard.h"
#include "engine/input/pad_buttons.h"
#include "engine/log.h"
#include "engine/reflection.h"
#include "engine/runtime.h"

namespace scenario {

namespace {

// The method's declared parameter kind decides the conversion, not how the script wrote the value.
// An Int parameter given 2.7 receives 2, and a String parameter given something other than a
// string receives the text as written.
engine::Value callArgument(const Operand& v, engine::ArgKind kind) {
  switch (kind) {
    case engine::ArgKind::String:
      return v.kind == Operand::Kind::String ? engine::Value(v.text) : engine::Value(v.written);
    case engine::ArgKind::Float:
      return engine::Value(float(v.number));
    case engine::ArgKind::Int:
      return engine::Value(std::int32_t(v.number));
    case engine::ArgKind::Bool:
      return engine::Value(v.boolean);
    case engine::ArgKind::None:
      return engine::Value();
  }
  return engine::Value();
}

// Position and key have empty defaults, so key, pointer and focus events can share this and pass
// only what they use.
engine::InputEvent inputEvent(engine::InputEvent::Type type, engine::Vec2 at = {},
                              std::string key = {}) {
  engine::InputEvent e;
  e.type = type;
  e.key = std::move(key);
  e.pointer = 0;  // the mouse
  e.x = at.x;
  e.y = at.y;
  return e;
}

// The key a pad's button named "Pad NAME" stands for; null for a keyboard key.
const char* padButtonKey(std::string_view word) {
  // The space belongs to the prefix: "Pad A" is looked up as "A", while a word such as "Paddle"
  // stays a keyboard key.
  constexpr std::string_view prefix = "Pad ";
  if (!word.starts_with(prefix)) return nullptr;
  return engine::padKeyOf(word.substr(prefix.size()));
}

// A volume is met, and a body meets, only while switched on: shown, and its
// collider enabled.
bool switchedOn(const engine::GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  const engine::BoxCollider* box = o.getComponent<engine::BoxCollider>().tryGet();
  // An object without a box collider counts as switched on, since only a disabled one rules it
  // out.
  return !box || box->enabled;
}

}  // namespace

// A command that answers false ends the loop but not the report: the closing hook and the totals
// still follow. The coroutine's result is true only with no failure counted, so 7 passed and 1
// failed gives false.
Step Runner::play() {
  for (const Command& c : script_.commands)
    if (!co_await execute(c)) break;
  if (stopped_) {
    // Asked to stop (Ctrl-C, a termination request): counted as a failure,
    // so that a cut-off run never reads as a pass.
    out_ << script_.file << ": stopped by a signal before the end\n";
    ++failed_;
  }
  // The hook writes to the same stream ahead of the totals, which keeps the counts as the last
  // line.
  if (atEnd_) atEnd_(out_);
  out_ << passed_ << " passed, " << failed_ << " failed\n";
  out_.flush();
  co_return failed_ == 0;
}

// Answers false in every case, so a command can report and end the script in one expression. In
// `ok || fail(...)` the failure is counted only when ok is false.
bool Runner::fail(const Command& c, const std::string& expected, const std::string& got) {
  out_ << script_.file << ":" << c.line << ": expected " << expected << ", got " << got << "\n";
  ++failed_;
  return false;
}

bool Runner::check(const Command& c, const Check& chk, bool pass, const std::string& got) {
  if (pass) {
    ++passed_;
    return true;
  }
  // The false from fail is dropped on purpose. A failed expect lets the script go on, so one run
  // can report several failures; a failed until ends it, because what follows would run in a state
  // that was never reached.
  fail(c, describe(chk), got);
  return c.kind != Command::Kind::Until;
}

// The set-ups no player can make, by their script word.
static const char* setUpWord(Command::Kind kind) {
  using K = Command::Kind;
  switch (kind) {
    case K::Set:
      return "set";
    case K::Store:
      return "store";
    case K::Enter:
      return "enter";
    case K::Exit:
      return "exit";
    case K::Touch:
      return "touch";
    case K::Untouch:
      return "untouch";
    case K::Event:
      return "event";
    case K::Call:
      return "call";
    default:
      return nullptr;
  }
}

Step Runner::execute(const Command& c) {
  engine::Runtime& rt = game_.runtime();
  // Built anew for each command but always handed the same kept_, through which a value kept
  // earlier can be found by name.
  Walker walker(rt, &kept_);
  using K = Command::Kind;
  // Before the first frame a set-up is part of what the game starts from.
  if (const char* word = setUpWord(c.kind); word && rt.realTicks() > 0)
    if (const auto& unrecorded = Extensions::get().unrecorded) unrecorded(c.line, word);
  switch (c.kind) {
    case K::Boot:
      game_.boot();
      co_return true;
    case K::Load: {
      // A word of one to five digits is a scene index, so "3" loads index 3; anything else is a
      // scene name. The length limit keeps std::stoi within int, and the test for empty matters
      // because find_first_not_of finds nothing in an empty word either, and std::stoi throws on
      // it.
      bool digits = !c.word.empty() && c.word.find_first_not_of("0123456789") == std::string::npos;
      bool ok = digits && c.word.size() < 6 ? rt.scenes().load(std::stoi(c.word))
                                            : rt.scenes().load(c.word);
      co_return ok || fail(c, "a scene " + c.word, "no such scene in the build");
    }
    case K::Frames:
      co_return co_await frames(c.count);
    case K::Wait:
      co_return co_await realSeconds(c.seconds);
    case K::Expect: {
      Verdict v = evaluate(c.check, walker);
      co_return check(c, c.check, v.pass, v.got);
    }
    case K::Until: {
      // The limit is in real time. The check is evaluated once before a frame is awaited, so a
      // condition that holds already passes without waiting.
      std::int64_t deadline = rt.realTicks() + engine::Clock::ticks(c.seconds);
      Verdict v = evaluate(c.check, walker);
      // Each frame is followed by a new evaluation before the deadline is looked at again, so a
      // condition that comes true in the frame that crosses the deadline still passes.
      while (!v.pass && rt.realTicks() < deadline) {
        // Leaves without a verdict: neither count changes here, and for a stop play adds the
        // failure itself.
        if (!co_await frame()) co_return false;
        v = evaluate(c.check, walker);
      }
      std::ostringstream got;
      got << v.got;
      if (!v.pass) got << " within " << c.seconds << " s";
      co_return check(c, c.check, v.pass, got.str());
    }
    case K::Set: {
      // Stays a None node unless the value is a path. Such a path is walked before the set, so a
      // missing source is reported apart from a destination that refuses the value.
      Node target;
      if (c.value.kind == Operand::Kind::Path) {
        Walk w = walker.walk(c.value.path);
        if (!w.ok()) co_return fail(c, "a value at " + c.value.written, "nothing: " + w.failure());
        target = *w.node;
      }
      std::string error;
      if (!walker.set(c.path, c.value, &target, error))
        co_return fail(c, c.path.text + " set to " + c.value.written, error);
      co_return true;
    }
    case K::Store:
      if (c.word == "int")
        rt.store().setInt(c.key, static_cast<std::int32_t>(c.value.number));
      else
        rt.store().setFloat(c.key, static_cast<float>(c.value.number));
      co_return true;
    case K::Click:
      co_return co_await click(c);
    case K::Slide: {
      Walk w = walker.walk(c.path);
      const std::string want = "a shown, interactable slider at " + c.path.text;
      if (!w.ok()) co_return fail(c, want, "nothing: " + w.failure());
      // A component node yields its own object, so the path may name either the object or a
      // component on it.
      engine::GameObject* o = w.node->asObject();
      engine::Slider* s = o ? o->getComponent<engine::Slider>().tryGet() : nullptr;
      if (!s) co_return fail(c, want, w.node->text() + ", which has no slider");
      double value;
      if (!number(c, c.value, value)) co_return false;
      // Bundles the move so that it can be handed over: the direct hook, where there is one,
      // receives the object, the value and this call, and its answer takes the place of slide's
      // own. Without a hook the slider is moved right here.
      auto slide = [s, value] { return s->slide(float(value)); };
      const auto& direct = Extensions::get().direct;
      if (!(direct ? direct(*o, float(value), slide) : slide()))
        co_return fail(c, want, "a slider a player cannot move");
      co_return true;
    }
    case K::Key:
      // Sets the flag itself, where press and release inject an event into the input backend.
      rt.input().backDown = true;
      co_return true;
    case K::Hold: {
      // A reference to the live axes: one hold writes only the axis it names and leaves the others
      // as they were.
      engine::DriveAxes& in = rt.input().held;
      double value;
      if (!number(c, c.value, value)) co_return false;
      // Only steer runs both ways: steer -0.5 is accepted, throttle -0.5 is refused. A value
      // outside the range is a failure, not clamped.
      double lo = c.word == "steer" ? -1 : 0;
      if (value < lo || value > 1)
        co_return fail(c, c.word + " from " + (lo < 0 ? "-1" : "0") + " to 1",
                       c.value.written + " = " + Node::ofValue(float(value)).text());
      float v = float(value);
      if (c.word == "throttle")
        in.throttle = v;
      else if (c.word == "brake")
        in.brake = v;
      else if (c.word == "steer")
        in.steer = v;
      else if (c.word == "accelerator")
        in.accelerator = v;
      else
        in.gear = v;
      co_return true;
    }
    case K::Enter:
    case K::Exit:
    case K::Touch:
    case K::Untouch: {
      Walk w = walker.walk(c.path);
      if (!w.ok() || !w.node->asObject())
        co_return fail(c, "an object at " + c.path.text,
                       w.ok() ? w.node->text() : "nothing: " + w.failure());
      // The body is the object named by the script, or the player's vehicle when none is named.
      // Either way it is non-null past this block, which the code below relies on.
      engine::GameObject* body = nullptr;
      std::string bodyText = "the player bus";
      if (c.by) {
        Walk b = walker.walk(*c.by);
        if (!b.ok() || !b.node->asObject())
          co_return fail(c, "a body at " + c.by->text,
                         b.ok() ? b.node->text() : "nothing: " + b.failure());
        body = b.node->asObject();
      } else {
        body = walker.playerVehicle();
        if (!body) co_return fail(c, bodyText, "no player vehicle in the scene");
      }
      engine::GameObject& volume = *w.node->asObject();
      // Driving through it, nothing would happen either: not with the volume
      // switched off, nor with the body's own collider off (a bus parked for
      // the ending).
      if (!switchedOn(volume) || !switchedOn(*body)) co_return true;
      // Two flags tell the four commands apart: trigger separates enter and exit from touch and
      // untouch, and meeting separates the start from the end. Exit, for one, is trigger true and
      // meeting false.
      bool trigger = c.kind == K::Enter || c.kind == K::Exit;
      bool meeting = c.kind == K::Enter || c.kind == K::Touch;
      // The physics hears of it first: a bus that really is in the volume
      // then meets it once, not once from the script and again from the step.
      rt.physics().meet(volume, *body, trigger, meeting);
      if (trigger)
        rt.world().sendTrigger(volume, *body, meeting);
      else
        rt.world().sendContact(volume, *body, meeting);
      co_return true;
    }
    case K::Event: {
      Walk w = walker.walk(c.path);
      engine::GameObject* o = w.ok() ? w.node->asObject() : nullptr;
      if (!o)
        co_return fail(c, "an object at " + c.path.text,
                       w.ok() ? w.node->text() : "nothing: " + w.failure());
      // Targets are gathered as handles before one is invoked, because a handler may destroy
      // components or change the list being walked. A behaviour gone by its turn yields null from
      // tryGet and is passed over.
      std::vector<engine::Ref<engine::Behaviour>> targets;
      for (const auto& comp : o->components())
        if (comp->classInfo().behaviour && comp->classInfo().method(c.word))
          targets.push_back(engine::refTo(static_cast<engine::Behaviour&>(*comp)));
      if (targets.empty())
        co_return fail(c, "a behaviour with " + c.word + " on #" + o->name(), "none");
      for (const auto& t : targets)
        if (engine::Behaviour* b = t.tryGet()) {
          const engine::MethodInfo* m = b->classInfo().method(c.word);
          engine::guarded(b->classInfo().name, m->name, [&] { m->invoke(*b, engine::Value()); });
        }
      co_return true;
    }
    case K::Call: {
      const engine::ClassInfo* cls = engine::ClassRegistry::get().find(c.key);
      if (!cls) co_return fail(c, "a class " + c.key, "no class of that name");
      const engine::MethodInfo* m = cls->method(c.word);
      if (!m) co_return fail(c, c.key + "." + c.word, c.key + " has no operation " + c.word);
      // A call goes to one live instance, unlike an event, which goes to each behaviour on the
      // object that has the method.
      engine::Component* live = walker.liveInstance(*cls);
      if (!live) co_return fail(c, "a live " + c.key, "none in the scene");
      Operand value;
      // The operand is resolved only after the class, method and instance are found, since the
      // method's parameter kind is needed to convert it.
      if (c.hasValue && !literal(c, c.value, value)) co_return false;
      engine::Value arg = c.hasValue ? callArgument(value, m->arg) : engine::Value();
      engine::guarded(cls->name, m->name, [&] { m->invoke(*live, arg); });
      co_return true;
    }
    case K::Screenshot: {
      // Skipping counts as success, so a script with screenshots can also run headless.
      if (!rt.renderer().windowed()) {
        engine::Log::get().info("screenshot " + c.word + ": skipped, there is no window");
        co_return true;
      }
      std::string error;
      co_return rt.renderer().screenshot(c.word, error) ||
          fail(c, "a screenshot written to " + c.word, error);
    }
    case K::Print: {
      Walk w = walker.walk(c.path);
      // A path that leads nowhere is printed with its reason and counts as no failure.
      out_ << c.path.text << " = " << (w.ok() ? w.node->text() : "nothing: " + w.failure()) << "\n";
      co_return true;
    }
    case K::Keep: {
      Walk w = walker.walk(c.path);
      if (!w.ok()) co_return fail(c, "a value at " + c.path.text, "nothing: " + w.failure());
      if (w.node->kind == Node::Kind::Special)
        co_return fail(c, "a value at " + c.path.text, "a root, which has no value");
      kept_.keep(c.key, *w.node);
      co_return true;
    }
    case K::When:
      // Stores the command's address, which for commands run by play points into script_.commands,
      // so that list must not change while the rules are in use. The outcome at this moment is
      // stored beside it.
      rules_.push_back({&c, evaluate(c.check, walker).pass});
      co_return true;
    case K::Press:
    case K::Release: {
      engine::InputEvent e = inputEvent(
          c.kind == K::Press ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp,
          {}, c.word);
      // "Pad A": a gamepad's button, which stands for its key as a real pad's does.
      if (const char* key = padButtonKey(c.word)) {
        e.key = key;
        e.fromPad = true;
      }
      rt.inputBackend().inject(e);
      co_return true;
    }
    case K::PointerDown:
    case K::PointerMove:
      // Remembered because a release carries no position of its own: down at 100,200 and a move to
      // 150,200 make the later release happen at 150,200.
      pointer_ = {float(c.x), float(c.y)};
      rt.inputBackend().inject(inputEvent(c.kind == K::PointerDown
                                              ? engine::InputEvent::Type::PointerDown
                                              : engine::InputEvent::Type::PointerMove,
                                          pointer_));
      co_return true;
    case K::PointerUp:
      rt.inputBackend().inject(inputEvent(engine::InputEvent::Type::PointerUp, pointer_));
      co_return true;
    case K::FocusOut:
    case K::FocusIn:
      rt.inputBackend().inject(inputEvent(c.kind == K::FocusOut
                                              ? engine::InputEvent::Type::FocusLost
                                              : engine::InputEvent::Type::FocusGained));
      co_return true;
    case K::Drive: {
      const auto& drive = Extensions::get().drive;
      if (!drive) co_return fail(c, "a game with an autopilot", "none in this build");
      drive(c.word == "on");
      co_return true;
    }
  }
  // Each case above returns by itself, so this is reached only by a kind without a case.
  co_return true;
}

// Writes the reason to err whenever it answers false, so the caller need not add one.
bool readScenarioFile(const std::string& file, Script& script, std::ostream& err) {
  std::string text;
  switch (engine::readCappedFile(file, kMaxScriptBytes, text)) {
    case engine::FileRead::Ok:
      break;
    case engine::FileRead::Directory:
      err << file << ": cannot read the scenario: it is a directory\n";
      return false;
    case engine::FileRead::TooLarge:
      // The shift turns bytes into whole MiB for the message.
      err << file << ": too large for a scenario (more than " << (kMaxScriptBytes >> 20)
          << " MiB)\n";
      return false;
    default:
      err << file << ": cannot read the scenario\n";
      return false;
  }
  std::vector<std::string> errors;
  if (!parseScript(file, text, script, errors)) {
    // A file that is mostly not a script (a README given by mistake) says
    // so in a few lines, not one for each of its lines.
    constexpr std::size_t kShown = 10;
    for (std::size_t i = 0; i < errors.size() && i < kShown; ++i) err << errors[i] << "\n";
    // With 25 errors, ten are shown and this line reports the other 15.
    if (errors.size() > kShown)
      err << file << ": " << errors.size() - kShown << " more malformed lines not shown\n";
    return false;
  }
  // A script that checks nothing must not pass as one whose checks held.
  if (script.commands.empty()) {
    err << file << ": no commands: a scenario needs at least one line to run\n";
    return false;
  }
  return true;
}

// Returns 2 when the script cannot be used, before a command has run; otherwise the result is the
// runner's. The script is declared ahead of the runner and so outlives it.
int runScenarioFile(const std::string& file, app::Game& game, std::ostream& out, std::ostream& err,
                    const std::function<void(std::ostream&)>& atEnd) {
  Script script;
  if (!readScenarioFile(file, script, err)) return 2;
  Runner runner(game, script, out);
  // Must come before run, as play calls the hook at its end.
  runner.atEnd(atEnd);
  return runner.run();
}

}  // namespace scenario
