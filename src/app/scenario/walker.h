#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/scenario/node.h"
#include "app/scenario/path.h"
#include "app/scenario/script.h"
#include "engine/value.h"

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

namespace scenario {

class KeptValues;

// What the game's packages add to scripts: the player vehicle and extra `app`
// properties (the on-screen controller type, the high beam).
struct Extensions {
  static Extensions& get();
  // The player vehicle; when unset, the first active object tagged "Player".
  std::function<engine::GameObject*()> vehicle;
  std::map<std::string, std::function<engine::Value()>> appProperties;
  // `drive on` / `drive off`: the autopilot takes or gives back the driving inputs.
  std::function<void(bool)> drive;
  // vehicle.NAME: a reading of the player vehicle (none when it has no such reading).
  std::map<std::string, std::function<engine::Value(engine::GameObject&)>> vehicleReadings;
  // A click without a window or a slide (a slider's value given): when set,
  // it makes the press or slide through `act`, so a recording can note it.
  std::function<bool(engine::GameObject&, std::optional<float> slide,
                     const std::function<bool()>& act)>
      direct;
  // A line that changes the game in a way no player could (`set`, `call`,
  // `enter`, ...), run once the game has started: a recording cannot hold it.
  std::function<void(int line, const char* what)> unrecorded;
};

// The result of a walk: where it arrived, or where and why it stopped.
struct Walk {
  std::optional<Node> node;
  std::string stoppedAt;  // the path up to the step that failed
  std::string why;
  bool ok() const { return node.has_value(); }
  std::string failure() const { return "the walk stopped at " + stoppedAt + " (" + why + ")"; }
};

// Walks script paths through the live game: classes, registry slots,
// class-wide fields, behaviour fields, lists, children, components, roots
// and the values the script has kept.
class Walker {
 public:
  explicit Walker(engine::Runtime& rt, const KeptValues* kept = nullptr) : rt_(rt), kept_(kept) {}

  Walk walk(const Path& path) const;
  // Sets the field or property the path names to what the script wrote (a
  // path operand walked already: target); false with a reason otherwise.
  bool set(const Path& path, const Operand& written, const Node* target, std::string& error) const;
  // The live instance of a behaviour class: its registry slot when that holds
  // one, else the first in the loaded scene.
  engine::Component* liveInstance(const engine::ClassInfo& cls) const;
  engine::GameObject* playerVehicle() const;

 private:
  Walk root(const Path& path) const;
  bool step(Node& node, const Path& path, std::size_t& i, std::string& why) const;
  bool objectStep(Node& node, const std::string& name, std::string& why) const;
  // A reading of the player vehicle in place of the node, or false when the
  // name is none of its readings.
  bool vehicleReading(Node& node, const std::string& name) const;
  bool specialStep(Node& node, const std::string& name, std::string& why) const;

  engine::Runtime& rt_;
  const KeptValues* kept_;
};

}  // namespace scenario
