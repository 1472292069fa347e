/*
 * Turns the YAML map of controllers into ControllerDesc values. Problems go to the shared ErrorLog
 * and reading mostly carries on, so one pass can report several mistakes. The free function at the
 * end walks the outer map and passes each entry to a single ControllerReader, which fills in a
 * controller's states before its transitions, because transition ends are looked up among the
 * states already stored. A returned controller may therefore be incomplete; the log tells whether
 * anything was wrong.
 */
#include "engine/scene/controller_reader.h"

#include <optional>
#include <string>

#include "engine/scene/map_entries.h"
#include "engine/scene/value_reader.h"
#include "engine/scene/yaml_node.h"

namespace engine::scene {

namespace {

const char* const kTransitionKeys = "from, to, when, atEnd";

// Reads one controller at a time, sharing the file's error log and budget.
class ControllerReader {
 public:
  ControllerReader(ErrorLog& log, Budget& budget) : log_(log), budget_(budget) {}

  // Gives nullopt only for an empty name or a value that is not a map. Later problems are logged
  // and the partly filled description is still returned.
  std::optional<ControllerDesc> controller(const MapEntry& e) {
    const std::string what = "controller " + quoted(e.key);
    if (e.key.empty()) {
      log_.add(e.keyAt, "a controller name cannot be empty");
      return std::nullopt;
    }
    if (!e.value.IsMap()) {
      log_.add(e.valueAt,
               what + ": expected a map of states, transitions, got " + describe(e.value));
      return std::nullopt;
    }
    ControllerDesc d;
    d.controller.name = e.key;
    d.at = e.keyAt;
    // Held back until the loop ends: a file may write `transitions` before `states`, and reading
    // them in file order would then report every named state as unknown.
    std::optional<MapEntry> transitions;
    bool hasStates = false;
    for (MapEntry& f : mapEntries(e.value, e.valueAt, repeatedKey, log_, budget_)) {
      if (f.key == "states") {
        // Set before the value is checked, so a malformed `states` gets its own message and not a
        // second one saying that the key is missing.
        hasStates = true;
        readStates(f, what, d);
      } else if (f.key == "transitions") {
        transitions = std::move(f);
      } else {
        log_.add(f.keyAt, "unknown key " + quoted(f.key) + " in " + what +
                              " (expected states, transitions)");
      }
    }
    if (!hasStates) log_.add(e.keyAt, what + " needs `states`");
    if (transitions) readTransitions(*transitions, what, d);
    return d;
  }

 private:
  void readStates(const MapEntry& f, const std::string& what, ControllerDesc& d) {
    if (!f.value.IsMap() || f.value.size() == 0) {
      log_.add(f.valueAt,
               what + " states: expected a map of state name to clip, got " + describe(f.value));
      return;
    }
    auto repeated = [](const std::string& k) { return "state " + quoted(k) + " given twice"; };
    for (const MapEntry& s : mapEntries(f.value, f.valueAt, repeated, log_, budget_)) {
      if (s.key.empty()) {
        log_.add(s.keyAt, what + ": a state name cannot be empty");
        continue;
      }
      AnimatorState state{s.key, {}};
      // A state written with no value, such as `idle:`, is valid: its clip stays empty.
      if (!s.value.IsNull()) {
        auto clip = readText(s.value, what + " state " + quoted(s.key), s.valueAt, log_);
        if (!clip) continue;
        state.clip = *clip;
      }
      // The two vectors grow together, so clipAt[i] is the position of the clip of states[i]. A
      // skipped state must skip both.
      d.controller.states.push_back(std::move(state));
      d.clipAt.push_back(s.valueAt);
    }
  }

  void readTransitions(const MapEntry& f, const std::string& what, ControllerDesc& d) {
    if (!f.value.IsSequence()) {
      log_.add(f.valueAt, what + " transitions: expected a list of {" + kTransitionKeys +
                              "}, got " + describe(f.value));
      return;
    }
    for (YAML::Node item : f.value) {
      SourcePos itemAt = positionOf(item, f.valueAt);
      // One charge for each list item; once the budget refuses, the rest of the list is left
      // unread.
      if (!budget_.spend(itemAt)) return;
      if (!item.IsMap()) {
        log_.add(itemAt, what + ": expected a transition {" + std::string(kTransitionKeys) +
                             "}, got " + describe(item));
        continue;
      }
      StateTransition t;
      bool ok = true;
      for (const MapEntry& k : mapEntries(item, itemAt, repeatedKey, log_, budget_)) {
        if (k.key == "from" || k.key == "to") {
          auto name = readText(k.value, what + " " + k.key, k.valueAt, log_);
          // `*` is accepted without a lookup in `from` only. In `to` it is looked up like any
          // other state name.
          bool any = k.key == "from" && name && *name == "*";
          if (name && !any && !d.controller.state(*name)) {
            log_.add(k.valueAt, what + ": no state " + quoted(*name) + " to go " +
                                    (k.key == "from" ? "from" : "to"));
            // An unknown state is treated like an unreadable one from here on: the field becomes
            // empty and ok turns false, which keeps the transition out of the result.
            name.reset();
          }
          ok &= name.has_value();
          (k.key == "from" ? t.from : t.to) = name.value_or("");
        } else if (k.key == "when") {
          ok &= readConditions(k, what, t);
        } else if (k.key == "atEnd") {
          if (auto v = readPlainValue(k.value, FieldKind::Bool, what + " atEnd", k.valueAt, log_))
            t.atEnd = v->as<bool>();
        } else {
          log_.add(k.keyAt, "unknown key " + quoted(k.key) + " in a transition of " + what +
                                " (expected " + kTransitionKeys + ")");
        }
      }
      // An end is empty when its key is missing, was written empty, or failed above. The message
      // is added only while ok holds, to avoid a second report: `{from: idle}` gets it, but with
      // `to: nowhere`, where no such state exists, the lookup has already spoken.
      if (t.from.empty() || t.to.empty()) {
        if (ok) log_.add(itemAt, what + ": a transition needs `from` and `to`");
        continue;
      }
      if (ok) d.controller.transitions.push_back(std::move(t));
    }
  }

  // Appends every readable condition to t.when and returns false if some other one failed; the
  // caller then drops the whole transition, so a half-read list of conditions is not used.
  bool readConditions(const MapEntry& k, const std::string& what, StateTransition& t) {
    if (!k.value.IsMap()) {
      log_.add(k.valueAt, what +
                              " when: expected a map of parameter to a bool or an integer, got " +
                              describe(k.value));
      return false;
    }
    bool ok = true;
    for (const MapEntry& c : mapEntries(k.value, k.valueAt, repeatedKey, log_, budget_)) {
      TransitionCondition cond;
      cond.param = c.key;
      const std::string s = c.value.IsScalar() ? c.value.Scalar() : "";
      // The value itself decides the parameter's type. In `when: {open: true, floor: 2}`, open
      // becomes a bool and floor an integer. Only the exact words true and false count, so `True`
      // goes down the integer path and is judged there.
      cond.isBool = isUntypedOrNonString(c.value) && (s == "true" || s == "false");
      FieldKind kind = cond.isBool ? FieldKind::Bool : FieldKind::Int;
      auto v = readPlainValue(c.value, kind, what + " when " + c.key, c.valueAt, log_);
      if (!v) {
        ok = false;
        continue;
      }
      if (cond.isBool)
        cond.boolValue = v->as<bool>();
      else
        cond.intValue = v->as<int>();
      t.when.push_back(std::move(cond));
    }
    return ok;
  }

  // Both are references held for the reader's lifetime, so the log and budget must outlive it.
  ErrorLog& log_;
  Budget& budget_;
};

}  // namespace

// A section left empty (`controllers:`) gives an empty list and no error. Entries that yield no
// description are left out and the next ones are still read.
std::vector<ControllerDesc> readControllers(const YAML::Node& node, SourcePos at, ErrorLog& log,
                                            Budget& budget) {
  std::vector<ControllerDesc> out;
  if (node.IsNull()) return out;
  if (!node.IsMap()) {
    log.add(at,
            "controllers: expected a map of controller name to its states, got " + describe(node));
    return out;
  }
  auto repeated = [](const std::string& k) { return "controller " + quoted(k) + " defined twice"; };
  ControllerReader reader(log, budget);
  for (const MapEntry& e : mapEntries(node, at, repeated, log, budget))
    if (auto c = reader.controller(e)) out.push_back(std::move(*c));
  return out;
}

}  // namespace engine::scene
