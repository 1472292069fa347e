#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class World;
}

namespace platform {

// Pairs of objects that touch after a physics step, compared with the step
// before: a new pair is an entry, a pair gone is an exit. A pair whose object
// left the scene or was switched off just ends, as nothing met it any more.
// A vehicle's wheels on the ground and its body against the same ground are
// two pairs, so that a body striking the land a wheel already stands on is
// still news.
class ContactTracker {
 public:
  void begin();
  // how is the meeting as a sees it; of several for one pair, the hardest is kept.
  void touching(engine::Ref<engine::GameObject> a, engine::Ref<engine::GameObject> b, bool trigger,
                const engine::Collision& how = {});
  // Sends the entries and exits, in a fixed order, once every pair is known.
  void end(engine::World& world);
  // Someone else told the pair's handlers that it met (or parted): the next
  // step compares with that.
  void assume(engine::Ref<engine::GameObject> a, engine::Ref<engine::GameObject> b, bool trigger,
              bool touching);

 private:
  struct Pair {
    engine::Ref<engine::GameObject> a, b;
    bool trigger = false;
    bool wheels = false;
    engine::Collision how;  // not part of the pair's identity
    auto key() const { return std::tuple(a.index(), b.index(), trigger, wheels); }
    friend bool operator<(const Pair& x, const Pair& y) { return x.key() < y.key(); }
    friend bool operator==(const Pair& x, const Pair& y) {
      return x.a == y.a && x.b == y.b && x.trigger == y.trigger && x.wheels == y.wheels;
    }
  };
  std::vector<Pair> before_, now_;
};

}  // namespace platform
