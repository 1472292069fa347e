#pragma once

#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class World;
}

namespace platform {

// Pairs of objects that touch after a physics step, compared with the step
// before: a new pair is an entry, a pair gone is an exit. A pair whose object
// left the scene or was switched off just ends, as nothing met it any more.
class ContactTracker {
 public:
  void begin();
  void touching(engine::Ref<engine::GameObject> a, engine::Ref<engine::GameObject> b, bool trigger);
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
    std::uint64_t key() const { return (std::uint64_t(a.index()) << 32) | b.index(); }
    friend bool operator<(const Pair& x, const Pair& y) { return x.key() < y.key(); }
    friend bool operator==(const Pair& x, const Pair& y) {
      return x.a == y.a && x.b == y.b && x.trigger == y.trigger;
    }
  };
  std::vector<Pair> before_, now_;
};

}  // namespace platform
